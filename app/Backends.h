#pragma once

#include <memory>

#include "platform/core/Backend.h"

namespace Pelotrix::App {

// The window backend at this size, or null when the build has none or no display answers.
// `play` paces frames for a player; scripted window sessions run as fast as they can.
std::unique_ptr<Backend> MakeWindowBackend(int width, int height, bool play);

}  // namespace Pelotrix::App
