#pragma once

#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

class Engine;

// Input state of the current frame. Backends and the script runner queue events with Push;
// at the engine's Input phase the queue becomes this frame's events and the per-frame state
// (went down this frame, is held, came up this frame) is derived from them. Pointer 0 is the
// primary pointer; positions are framebuffer pixels, origin top-left.
class Input {
public:
    // Hooks the input phase of the engine (done by the session; tests call it themselves).
    static void Attach(Engine& engine);
    static void Reset();  // forgets queued events and held state

    static void Push(const InputEvent& event);

    // Events taken at this frame's input phase, in order (pointer dispatch walks them).
    static const std::vector<InputEvent>& FrameEvents() { return _frame; }

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return _pointer; }
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    // Runs the input phase now: used by Attach's hook and by tests without an engine.
    static void BeginFrame();

private:
    static inline std::vector<InputEvent> _queue;
    static inline std::vector<InputEvent> _frame;
    static inline Vector2 _pointer;
    static inline bool _held = false;
    static inline bool _down = false;
    static inline bool _up = false;
    static inline std::vector<KeyCode> _keysHeld;
    static inline std::vector<KeyCode> _keysDown;
};

// The size of what the player sees, in framebuffer pixels, and the part of it free of
// notches and rounded corners. The window backend sets them each frame; headless sessions
// keep the size given on the command line (default 540x1170) with the whole screen safe.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static Vector2 size() { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);  // a zero-size area means the whole screen

private:
    static inline int _width = 540;
    static inline int _height = 1170;
    static inline Rect _safe{};
};

}  // namespace Pelotrix
