#pragma once

#include <string_view>

#include "platform/math/Math.h"

namespace Pelotrix {

enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// Key names as scripts write them ("Space", "Escape", "A", "Alpha1", "F5"); matching ignores case.
std::string_view KeyCodeName(KeyCode key);
KeyCode KeyCodeFromName(std::string_view name);  // KeyCode::None when unknown

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Focus, CloseRequested };

// One input occurrence, in the order the backend saw it. Pointer positions are framebuffer
// pixels with the origin at the top-left corner, the space the renderer draws 2D items in.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int pointerId = 0;  // 0 is the primary pointer (the left mouse button)
    KeyCode key = KeyCode::None;
    bool focused = false;  // Focus: gained (true) or lost (false)

    static InputEvent Pointer(InputEventType type, Vector2 position, int pointerId = 0) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointerId;
        return e;
    }
    static InputEvent Key(InputEventType type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Focus(bool focused) {
        InputEvent e;
        e.type = InputEventType::Focus;
        e.focused = focused;
        return e;
    }
    static InputEvent CloseRequested() {
        InputEvent e;
        e.type = InputEventType::CloseRequested;
        return e;
    }
};

}  // namespace Pelotrix
