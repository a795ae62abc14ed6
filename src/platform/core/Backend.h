#pragma once

#include <string>

namespace Pelotrix {

class Engine;

// What the frame loop asks of the platform around it: input at the start of a frame, drawing
// near its end, and whether the window wants to close. A window backend reports focus changes
// through Engine::Focus from PollInput.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void PollInput(Engine& /*engine*/) {}
    virtual void Render(Engine& /*engine*/) {}
    virtual bool ShouldClose() const { return false; }
    // Writes what the player sees now as a PNG; false when there is nothing to capture
    // (no window) or the file cannot be written.
    virtual bool Screenshot(const std::string& /*path*/) { return false; }
};

// No window: tests, scripts and CI. Input comes from the script runner through input hooks.
class HeadlessBackend final : public Backend {};

}  // namespace Pelotrix
