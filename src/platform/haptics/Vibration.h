#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

namespace Pelotrix {

// A pattern as a vibration motor without amplitude control plays it: milliseconds of
// vibration and pause in turn, starting and ending with vibration; empty for None.
// Heavier impacts buzz longer; notifications pulse (success twice, failure three times).
std::vector<int> VibrationPattern(HapticPattern pattern);

}  // namespace Pelotrix
