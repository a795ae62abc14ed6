/*
 * Looks up the hatch seconds for a rarity and raises a saved count on every call, whatever the
 * rarity. Asking for a time is therefore never a mere query.
 */
#include "laboratory/TimeSO.h"

#include <cstdint>

#include "foundation/Exceptions.h"
#include "foundation/SavableValue.h"

namespace Pelotrix {

float TimeSO::ReturnTime(DNAMain::Rare rare) const {
    Utils::SavableValue<int32_t> count(kEggCountKey, 0, false, Utils::kDefaultWhenUnreadable);
    // The comparisons below include this egg: starting from 0, the fifth call tests 5 < 6 and the
    // sixth 6 < 6.
    count.SetValue(count.Value() + 1);
    switch (rare) {
        case DNAMain::Rare::Common:
            return Common.timeInSeconds;
        case DNAMain::Rare::Uncommon:
            return Uncommon.timeInSeconds;
        case DNAMain::Rare::Rare:
            return Rare.timeInSeconds;
        case DNAMain::Rare::Epic:
            return count.Value() < kFirstEggsCount ? kFirstEggsSeconds : Epic.timeInSeconds;
        case DNAMain::Rare::Legendary:
            return count.Value() < kFirstEggsCount ? kFirstEggsSeconds : Legendary.timeInSeconds;
    }
    throw ArgumentOutOfRangeException("rare");
}

}  // namespace Pelotrix
