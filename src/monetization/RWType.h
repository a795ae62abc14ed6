#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

namespace Pelotrix {

// The reward a rewarded-video button pays, each granted by the one component that owns it.
enum class RWType : int32_t {
    SubtractTime = 0,
    EggBonus = 1,
    TapIncomeBonus = 2,
    MahjongMultiply = 3,
    FixIncubator = 4,
    EggUpgrade = 5,
};

template <>
struct EnumTraits<RWType> {
    static constexpr std::string_view className = "Pelotrix.RWType";
    static constexpr std::array<std::string_view, 6> names = {
        "SubtractTime", "EggBonus", "TapIncomeBonus", "MahjongMultiply", "FixIncubator", "EggUpgrade",
    };
};

}  // namespace Pelotrix
