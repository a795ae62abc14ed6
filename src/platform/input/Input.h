#pragma once

#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

class Engine;

namespace Detail {
// What Input keeps between calls; one per set of platform services.
struct InputState {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> frame;
    Vector2 pointer;
    bool held = false;
    bool down = false;
    bool up = false;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysDown;
};

struct ScreenState {
    int width = 540;
    int height = 1170;
    Rect safe{};
};
}  // namespace Detail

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
    static const std::vector<InputEvent>& FrameEvents();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    // Runs the input phase now: used by Attach's hook and by tests without an engine.
    static void BeginFrame();

private:
    static Detail::InputState& State();
};

// The size of what the player sees, in framebuffer pixels, and the part of it free of
// notches and rounded corners. The window backend sets them each frame; headless sessions
// keep the size given on the command line (default 540x1170) with the whole screen safe.
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);  // a zero-size area means the whole screen

private:
    static Detail::ScreenState& State();
};

}  // namespace Pelotrix
