#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "platform/core/Object.h"

namespace Pelotrix {

// One monster kind of the nursery catalogue: its models by star level (index 0 one star,
// 1 two stars, 2 three stars).
struct MonsterCollection {
    MobType Type = MobType::Empty;
    std::vector<Template> Mob;
};

// The nursery's catalogue of monster models, authored with the game's content and never
// changed at run time. The nursery tells two monsters equal when they come from the same
// model, so models are returned by address: the same entry gives the same pointer.
class MonsterCollectionSO {
public:
    std::vector<MonsterCollection> Collections;

    // The model of the first entry of `type` at `star`; null when no entry has the kind.
    // ArgumentOutOfRangeException("star") for `Stars::None`; std::out_of_range when the entry
    // lacks that level's model.
    const Template* MonsterPrefab(MobType type, Stars star) const;
    // The model one star above `star`: null for `Three` or when no entry has the kind.
    const Template* GetNextEvoMonster(MobType type, Stars star) const;

private:
    const MonsterCollection* Find(MobType type) const;
};

}  // namespace Pelotrix
