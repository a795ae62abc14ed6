/*
 * Turns queued input events into state that the queries can read for a whole frame. Push only
 * appends; BeginFrame, run by the hook from Attach, takes the queue and replays it in order,
 * updating held state, which carries over, and down/up state, which lasts one frame. An event
 * pushed after that phase therefore shows up at the next one.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Pelotrix {

void Input::Attach(Engine& engine) {
    // The state is static and outlives an engine, so presses left from an earlier run are dropped
    // first.
    Reset();
    engine.AddHook(FramePhase::Input, [] { BeginFrame(); });
}

void Input::Reset() {
    _queue.clear();
    _frame.clear();
    _held = _down = _up = false;
    _keysHeld.clear();
    _keysDown.clear();
}

void Input::Push(const InputEvent& event) {
    _queue.push_back(event);
}

void Input::BeginFrame() {
    // The swap takes the events without copying them; the clear below then drops the previous
    // frame's events, which the swap put into the queue.
    _frame.swap(_queue);
    _queue.clear();
    // A press and release within one frame leave both flags true and _held false, so a quick tap
    // is still seen.
    _down = _up = false;
    _keysDown.clear();
    for (const InputEvent& e : _frame) {
        switch (e.type) {
            case InputEventType::PointerDown:
                if (e.pointerId == 0) {
                    _pointer = e.position;
                    _held = true;
                    _down = true;
                }
                break;
            case InputEventType::PointerMove:
                if (e.pointerId == 0)
                    _pointer = e.position;
                break;
            case InputEventType::PointerUp:
                if (e.pointerId == 0) {
                    _pointer = e.position;
                    _held = false;
                    _up = true;
                }
                break;
            case InputEventType::KeyDown:
                // A repeated KeyDown adds no second held entry, but it counts as a press in this
                // frame again.
                if (std::find(_keysHeld.begin(), _keysHeld.end(), e.key) == _keysHeld.end())
                    _keysHeld.push_back(e.key);
                _keysDown.push_back(e.key);
                break;
            case InputEventType::KeyUp:
                std::erase(_keysHeld, e.key);
                break;
            case InputEventType::Focus:
            case InputEventType::CloseRequested:
                break;
        }
    }
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && _down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && _held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && _up;
}
bool Input::GetKeyDown(KeyCode key) {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}
bool Input::GetKey(KeyCode key) {
    return std::find(_keysHeld.begin(), _keysHeld.end(), key) != _keysHeld.end();
}

Rect Screen::safeArea() {
    // Worked out on each call, so the full-screen fallback follows later size changes.
    if (_safe.width <= 0 || _safe.height <= 0)
        return {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    return _safe;
}
void Screen::SetSize(int width, int height) {
    // At least 1, so a minimised 0x0 window cannot put a zero into an aspect ratio.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}
void Screen::SetSafeArea(Rect area) {
    _safe = area;
}

}  // namespace Pelotrix
