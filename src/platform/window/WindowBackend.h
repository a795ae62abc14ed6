#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Image.h"
#include "platform/window/GlfwWindow.h"

namespace Pelotrix {

// The frame loop's platform in a GLFW window: input and focus from the window system, the
// Screen size from the framebuffer, and Graphics' list of the frame drawn and shown.
class WindowBackend final : public Backend {
public:
    // Throws std::runtime_error when no window can be made (see GlfwWindow).
    explicit WindowBackend(const WindowSettings& settings = {});

    // Pointer and key events go to Input, focus changes to Engine::Focus; a close request
    // makes ShouldClose true. Then the Screen takes the framebuffer's size.
    void PollInput(Engine& engine) override;
    void Render(Engine& engine) override;
    bool ShouldClose() const override;
    bool Screenshot(const std::string& path) override;

    // What PollInput does with the window's events, in their order.
    void Deliver(const std::vector<InputEvent>& events, Engine& engine);
    // The last drawn frame drawn again and read back; empty before the first frame.
    Image Capture();
    GlfwWindow& window() { return *_window; }
    int framesDrawn() const { return _framesDrawn; }

private:
    std::unique_ptr<GlfwWindow> _window;
    bool _closeRequested = false;
    int _framesDrawn = 0;
};

}  // namespace Pelotrix
