#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputEvent.h"
#include "platform/math/Math.h"

namespace Pelotrix {

class Engine;
class GameObject;
class ScrollRect;

namespace Detail {
// A press in progress: where it began and who receives it.
struct PointerPress {
    Ref<GameObject> receiver;
    Ref<ScrollRect> scroll;  // may take the press over once it moves
    bool scrolling = false;  // the scroll rect has taken it over
    Vector2 pressPosition;
    Vector2 lastPosition;
};

// What PointerDispatch keeps between frames; one per set of platform services.
struct PointerState {
    std::map<int, PointerPress> presses;  // by pointer id
    std::function<GameObject*(Vector2 screenPoint)> picker;
    std::function<std::optional<Vector2>(const GameObject&)> projector;
};
}  // namespace Detail

// Hands the frame's pointer events to objects. A press goes to the top-most interface element
// under the pointer that takes hits; when none is there, the world picker chooses a 3D object.
// The receiver is that object or its nearest ancestor with a component that handles pointer
// events; it gets the down, then every move as a drag, then the up, wherever the pointer goes
// meanwhile. A release over the same receiver is a click. A press on an element inside a scroll
// rect that moves further than dragThreshold becomes a drag of the scroll rect: the element
// gets its up at once and no click.
class PointerDispatch {
public:
    using WorldPicker = std::function<GameObject*(Vector2 screenPoint)>;
    using WorldProjector = std::function<std::optional<Vector2>(const GameObject&)>;

    // Framebuffer pixels a press must travel before a scroll rect takes it over.
    static inline float dragThreshold = 10;

    // Dispatches at the engine's input phase; attach after Input so its events are this frame's.
    static void Attach(Engine& engine);
    // Forgets presses in progress, the picker and the projector.
    static void Reset();
    static void SetWorldPicker(WorldPicker picker);
    static void SetWorldProjector(WorldProjector projector);

    // Dispatches these events now (the input hook passes Input::FrameEvents()).
    static void Process(const std::vector<InputEvent>& events);
    // The object a press at this point would reach, or null.
    static GameObject* ReceiverAt(Vector2 screenPoint);
    // Where the object is on screen: an interface element's rectangle centre, else the world
    // projector's answer for a 3D object; none when neither applies.
    static std::optional<Vector2> ScreenPoint(const GameObject& object);

private:
    static void Down(const InputEvent& event);
    static void Move(const InputEvent& event);
    static void Up(const InputEvent& event);
    static Detail::PointerState& State();
};

}  // namespace Pelotrix
