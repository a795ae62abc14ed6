/*
 * Turns queued input events into per-frame pointer and key state, and keeps the screen size and
 * safe area. Both states are looked up in the current platform services on every call, so nothing
 * is cached here. Push only appends; BeginFrame takes the whole batch and replays it in order, and
 * the getters read the outcome until the next one. Screen has no such phase: a new size or area
 * shows at once.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace Pelotrix {

Detail::InputState& Input::State() {
    return Platform::Services::Current().input;
}

const std::vector<InputEvent>& Input::FrameEvents() {
    return State().frame;
}

Vector2 Input::mousePosition() {
    return State().pointer;
}

void Input::Attach(Engine& engine) {
    Reset();
    engine.AddHook(FramePhase::Input, [] { BeginFrame(); });
}

// The pointer keeps its last position.
void Input::Reset() {
    Detail::InputState& s = State();
    s.queue.clear();
    s.frame.clear();
    s.held = s.down = s.up = false;
    s.keysHeld.clear();
    s.keysDown.clear();
}

void Input::Push(const InputEvent& event) {
    State().queue.push_back(event);
}

void Input::BeginFrame() {
    Detail::InputState& s = State();
    // The swap lets both lists reuse their storage; the queue then holds last frame's events and
    // must be cleared, or they would be replayed.
    s.frame.swap(s.queue);
    s.queue.clear();
    // These marks last one frame, while held and keysHeld carry over.
    s.down = s.up = false;
    s.keysDown.clear();
    for (const InputEvent& e : s.frame) {
        switch (e.type) {
            case InputEventType::PointerDown:
                if (e.pointerId == 0) {
                    s.pointer = e.position;
                    s.held = true;
                    s.down = true;
                }
                break;
            case InputEventType::PointerMove:
                if (e.pointerId == 0)
                    s.pointer = e.position;
                break;
            case InputEventType::PointerUp:
                if (e.pointerId == 0) {
                    s.pointer = e.position;
                    // A press and release in one batch leave down and up both true and held false,
                    // so a quick tap still registers.
                    s.held = false;
                    s.up = true;
                }
                break;
            case InputEventType::KeyDown:
                // A repeated KeyDown is listed once as held, so one KeyUp ends it, yet it counts
                // as down again.
                if (std::find(s.keysHeld.begin(), s.keysHeld.end(), e.key) == s.keysHeld.end())
                    s.keysHeld.push_back(e.key);
                s.keysDown.push_back(e.key);
                break;
            case InputEventType::KeyUp:
                std::erase(s.keysHeld, e.key);
                break;
            case InputEventType::Focus:
            case InputEventType::CloseRequested:
                break;
        }
    }
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().up;
}
bool Input::GetKeyDown(KeyCode key) {
    Detail::InputState& s = State();
    return std::find(s.keysDown.begin(), s.keysDown.end(), key) != s.keysDown.end();
}
bool Input::GetKey(KeyCode key) {
    Detail::InputState& s = State();
    return std::find(s.keysHeld.begin(), s.keysHeld.end(), key) != s.keysHeld.end();
}

Detail::ScreenState& Screen::State() {
    return Platform::Services::Current().screen;
}
int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
Rect Screen::safeArea() {
    Detail::ScreenState& s = State();
    // Worked out on each call, so the fallback follows later size changes.
    if (s.safe.width <= 0 || s.safe.height <= 0)
        return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safe;
}
void Screen::SetSize(int width, int height) {
    Detail::ScreenState& s = State();
    // At least one pixel each way: 0x800 is stored as 1x800.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}
void Screen::SetSafeArea(Rect area) {
    State().safe = area;
}

}  // namespace Pelotrix
