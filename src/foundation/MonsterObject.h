#pragma once

#include <string>

#include "foundation/Catalogue.h"

namespace Pelotrix {

// Editor-authored entry: a monster kind and the template of its model.
struct MonsterObject {
    MobType Type = MobType::Empty;
    std::string MonsterPrefab;  // id of the object template instantiated when the egg opens
};

}  // namespace Pelotrix
