/*
 * Picks a model by level; a level outside 1 and 2 gets the first.
 */
#include "mahjong/TileSO.h"

namespace Pelotrix {

const Template& TileSO::MobGameObject(int level) const {
    if (level == 2)
        return mobNextEvolutionGameObject;
    if (level == 1)
        return mobGameobject_02;
    return mobGameObject;
}

}  // namespace Pelotrix
