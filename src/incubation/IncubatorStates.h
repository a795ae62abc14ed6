#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

namespace Pelotrix::Incubator {

// Persisted through a persistent value per incubator.
enum class IncubatorStates : int32_t { Empty, Filled, Ready, Broken };

}  // namespace Pelotrix::Incubator

namespace Pelotrix {

template <>
struct EnumTraits<Incubator::IncubatorStates> {
    static constexpr std::string_view className = "Pelotrix.Incubator.IncubatorStates";
    static constexpr std::array<std::string_view, 4> names = {"Empty", "Filled", "Ready", "Broken"};
};

}  // namespace Pelotrix
