/*
 * Finds an egg kind's entry; the returned pointer is valid until the list changes.
 */
#include "laboratory/EggSO.h"

namespace Pelotrix {

const EggObject* EggSO::Egg(DNAMain::EggType type) const {
    for (const EggObject& entry : EggObjects) {
        if (entry.Type == type)
            return &entry;
    }
    return nullptr;
}

}  // namespace Pelotrix
