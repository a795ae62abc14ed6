#pragma once

#include <memory>

#include "platform/core/Backend.h"

namespace Pelotrix::App {

// The window backend at this size, or null when the build has none or no display answers.
// `play` paces frames for a player; scripted window sessions run as fast as they can.
std::unique_ptr<Backend> MakeWindowBackend(int width, int height, bool play);

// Sound and haptics for the session: a window plays sound on the audio device (silent when
// there is none) and turns haptic patterns into screen cues; headless sessions are silent and
// record the patterns for the `haptics` query.
void UseServices(bool window);

}  // namespace Pelotrix::App
