#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

namespace Ads {

// The kind of an ad in analytics.
enum class AdsType : int32_t { rewarded = 0, interstitial = 1 };

}  // namespace Ads

template <>
struct Pelotrix::EnumTraits<Ads::AdsType> {
    static constexpr std::string_view className = "Ads.AdsType";
    static constexpr std::array<std::string_view, 2> names = {"rewarded", "interstitial"};
};
