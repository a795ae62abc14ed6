/*
 * Lists a unit's five states, with their numbers fixed explicitly from 0 to 4.
 */
#pragma once

#include <cstdint>

namespace Pelotrix::Units {

enum class UnitState : int32_t {
    Chill = 0,
    Move = 1,
    Attack = 2,
    Die = 3,
    Win = 4,
};

}  // namespace Pelotrix::Units
