#pragma once

#include "foundation/Catalogue.h"

namespace Pelotrix {

struct RarityTime {
    float timeInSeconds = 0;
};

// The hatch time of a new egg per rarity (authored values). Every time handed out is counted
// under "eggCount"; while fewer than six have been handed out, Epic and Legendary eggs take
// thirty minutes instead of their authored time.
class TimeSO {
public:
    static constexpr const char* kEggCountKey = "eggCount";

    RarityTime Common;
    RarityTime Uncommon;
    RarityTime Rare;
    RarityTime Epic;
    RarityTime Legendary;

    static constexpr float kFirstEggsSeconds = 1800;
    static constexpr int kFirstEggsCount = 6;

    // Counts one more egg, then gives the seconds. ArgumentOutOfRangeException("rare") for a
    // value outside the rarities (after counting, as the count is taken first).
    float ReturnTime(DNAMain::Rare rare) const;
};

}  // namespace Pelotrix
