#include "platform/window/WindowBackend.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"

namespace Pelotrix {

WindowBackend::WindowBackend(const WindowSettings& settings)
    : _window(std::make_unique<GlfwWindow>(settings)) {
    Vector2 size = _window->FramebufferSize();
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void WindowBackend::Deliver(const std::vector<InputEvent>& events, Engine& engine) {
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEventType::Focus:
                engine.Focus(event.focused);
                break;
            case InputEventType::CloseRequested:
                _closeRequested = true;
                break;
            default:
                Input::Push(event);
                break;
        }
    }
}

void WindowBackend::PollInput(Engine& engine) {
    Deliver(_window->PollEvents(), engine);
    Vector2 size = _window->FramebufferSize();
    // A minimised window has no framebuffer; the game keeps the last real size.
    if (size.x >= 1 && size.y >= 1)
        Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void WindowBackend::Render(Engine&) {
    _window->Draw(Graphics::LastFrame());
    _window->SwapBuffers();
    ++_framesDrawn;
}

bool WindowBackend::ShouldClose() const {
    return _closeRequested || _window->CloseRequested();
}

Image WindowBackend::Capture() {
    if (_framesDrawn == 0)
        return {};
    // The shown buffer cannot be read back after a swap, so the same list is drawn again into
    // the back buffer; the next frame clears it before drawing.
    _window->Draw(Graphics::LastFrame());
    return _window->ReadPixels();
}

bool WindowBackend::Screenshot(const std::string& path) {
    Image image = Capture();
    if (image.Empty()) {
        Debug::LogError("Screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    return image.WritePng(path);
}

}  // namespace Pelotrix
