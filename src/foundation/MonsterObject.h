#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Object.h"

namespace Pelotrix {

// Editor-authored entry: a monster kind and the template of its model.
struct MonsterObject {
    MobType Type = MobType::Empty;
    Template MonsterPrefab;  // instantiated when the egg opens
};

}  // namespace Pelotrix
