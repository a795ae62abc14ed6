#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

namespace Ads {

// Where an ad is shown, as analytics reports it: by member name.
enum class PlacementType : int32_t {
    Lose = 0,
    DailyX2 = 1,
    Coins = 2,
    LoseWheel = 3,
    ExtraMoves = 4,
    BuyBooster = 5,
    None = 6,
};

}  // namespace Ads

template <>
struct Pelotrix::EnumTraits<Ads::PlacementType> {
    static constexpr std::string_view className = "Ads.PlacementType";
    static constexpr std::array<std::string_view, 7> names = {
        "Lose", "DailyX2", "Coins", "LoseWheel", "ExtraMoves", "BuyBooster", "None"};
};
