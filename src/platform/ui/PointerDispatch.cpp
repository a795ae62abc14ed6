/*
 * Turns the frame's pointer events into down, drag, up and click calls on components. Attach hooks
 * Process into the input phase, and Process routes each event to Down, Move or Up. Down looks for
 * a receiver, in the interface first and then through the world picker, and records it under the
 * pointer id. Move and Up work from that record, so drags and the release reach the same receiver
 * wherever the pointer is, unless a scroll rect takes the press over in Move. The presses, the
 * picker and the projector live in the current platform services.
 */
#include "platform/ui/PointerDispatch.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayer.h"

namespace Pelotrix {

namespace {

using Press = Detail::PointerPress;

GameObject* HandlerFrom(GameObject* hit) {
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject& object = t->gameObject();
        for (size_t i = 0; i < object.componentCount(); ++i) {
            const Component& c = object.componentAt(i);
            if (c.isActiveAndEnabled() && c.HandlesPointerEvents())
                return &object;
        }
    }
    return nullptr;
}

enum class Hook { Down, Drag, Up, Click };

void Send(GameObject* target, Hook hook, const PointerEventData& data) {
    if (target == nullptr)
        return;
    // Gathered as Refs before the first call, since a handler may destroy or disable components;
    // each one is checked again just before its turn.
    std::vector<Ref<Component>> components;
    for (size_t i = 0; i < target->componentCount(); ++i)
        components.emplace_back(&target->componentAt(i));
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || !c->isActiveAndEnabled())
            continue;
        switch (hook) {
            case Hook::Down:
                Detail::Guarded(*c, "OnPointerDown", [&] { c->OnPointerDown(data); });
                break;
            case Hook::Drag:
                Detail::Guarded(*c, "OnPointerDrag", [&] { c->OnPointerDrag(data); });
                break;
            case Hook::Up:
                Detail::Guarded(*c, "OnPointerUp", [&] { c->OnPointerUp(data); });
                break;
            case Hook::Click:
                Detail::Guarded(*c, "OnPointerClick", [&] { c->OnPointerClick(data); });
                break;
        }
    }
}

PointerEventData DataFor(const InputEvent& event, const Press& press) {
    PointerEventData data;
    data.position = event.position;
    data.pressPosition = press.pressPosition;
    // Movement since the last position recorded for this press: from (10, 10) to (14, 10) it is
    // (4, 0).
    data.delta = event.position - press.lastPosition;
    data.pointerId = event.pointerId;
    return data;
}

}  // namespace

Detail::PointerState& PointerDispatch::State() {
    return Platform::Services::Current().pointer;
}

void PointerDispatch::SetWorldPicker(WorldPicker picker) {
    State().picker = std::move(picker);
}

void PointerDispatch::SetWorldProjector(WorldProjector projector) {
    State().projector = std::move(projector);
}

void PointerDispatch::Attach(Engine& engine) {
    // Only presses in progress are dropped; a picker or projector set before attaching stays.
    State().presses.clear();
    engine.AddHook(FramePhase::Input, [] { Process(Input::FrameEvents()); });
}

void PointerDispatch::Reset() {
    State() = {};
}

GameObject* PointerDispatch::ReceiverAt(Vector2 screenPoint) {
    if (Graphic* hit = UiLayer::Raycast(screenPoint))
        return HandlerFrom(&hit->gameObject());  // an element without a handler still blocks
    if (const auto& picker = State().picker)
        return HandlerFrom(picker(screenPoint));
    return nullptr;
}

void PointerDispatch::Down(const InputEvent& event) {
    auto& presses = State().presses;
    if (presses.count(event.pointerId) != 0)
        Up(event);  // the release was lost: end the old press first
    Press press;
    press.pressPosition = press.lastPosition = event.position;
    GameObject* receiver = nullptr;
    if (Graphic* hit = UiLayer::Raycast(event.position)) {
        receiver = HandlerFrom(&hit->gameObject());
        ScrollRect* scroll = hit->GetComponentInParent<ScrollRect>();
        // A takeover needs a receiver below the scroll rect. When the receiver is the scroll rect
        // itself, it gets the drags anyway, and a Slider keeps its drags for its own handle.
        if (scroll != nullptr && receiver != nullptr && receiver != &scroll->gameObject() &&
            receiver->transform().IsChildOf(scroll->transform()) &&
            receiver->GetComponent<Slider>() == nullptr)
            press.scroll = scroll;
    } else if (const auto& picker = State().picker) {
        receiver = HandlerFrom(picker(event.position));
    }
    press.receiver = receiver;
    // Recorded even when nothing was hit; Send and Up both accept a null receiver.
    presses[event.pointerId] = press;
    Send(receiver, Hook::Down, DataFor(event, press));
}

void PointerDispatch::Move(const InputEvent& event) {
    auto& presses = State().presses;
    auto found = presses.find(event.pointerId);
    if (found == presses.end())
        return;
    Press& press = found->second;
    // The distance is the straight line from the press point, not the path travelled. With a
    // threshold of 10, a press at (100, 100) is taken over at (106, 108), exactly 10 away.
    if (!press.scrolling && press.scroll &&
        Vector2::Distance(event.position, press.pressPosition) >= dragThreshold) {
        press.scrolling = true;
        // The element gets its up before the scroll rect gets its down, so the two are not held by
        // this pointer at once.
        Send(press.receiver.Get(), Hook::Up, DataFor(event, press));
        PointerEventData start;
        // The scroll rect's press is placed at the original point, so the drag sent right below,
        // measured from there, includes the distance covered before the takeover.
        start.position = start.pressPosition = press.pressPosition;
        start.pointerId = event.pointerId;
        Send(&press.scroll->gameObject(), Hook::Down, start);
    }
    // After a takeover the drags do not go back to the element, even if the scroll rect has been
    // destroyed: the target is then null and Send does nothing.
    GameObject* target =
        press.scrolling ? (press.scroll ? &press.scroll->gameObject() : nullptr) : press.receiver.Get();
    Send(target, Hook::Drag, DataFor(event, press));
    // Updated only after sending, because DataFor takes the delta from the old value.
    press.lastPosition = event.position;
}

void PointerDispatch::Up(const InputEvent& event) {
    auto& presses = State().presses;
    auto found = presses.find(event.pointerId);
    if (found == presses.end())
        return;
    // Copied and erased before a handler runs, so the press has already ended when they are
    // called.
    Press press = found->second;
    presses.erase(found);
    PointerEventData data = DataFor(event, press);
    // The element had its up at the takeover, so only the scroll rect is told and no click
    // follows.
    if (press.scrolling) {
        if (press.scroll)
            Send(&press.scroll->gameObject(), Hook::Up, data);
        return;
    }
    GameObject* receiver = press.receiver.Get();
    if (receiver == nullptr)
        return;
    Send(receiver, Hook::Up, data);
    // The up handler may have destroyed the receiver or moved things, so the Ref is read again and
    // the release point is looked up afresh. The lookup climbs to the handler, so pressing one
    // child of a button and releasing over another still clicks.
    if (press.receiver.Get() == receiver && ReceiverAt(event.position) == receiver)
        Send(receiver, Hook::Click, data);
}

void PointerDispatch::Process(const std::vector<InputEvent>& events) {
    // A hook may push events (a scripted tap); they belong to the next frame.
    std::vector<InputEvent> frame = events;
    for (const InputEvent& event : frame) {
        switch (event.type) {
            case InputEventType::PointerDown:
                Down(event);
                break;
            case InputEventType::PointerMove:
                Move(event);
                break;
            case InputEventType::PointerUp:
                Up(event);
                break;
            default:
                break;
        }
    }
}

std::optional<Vector2> PointerDispatch::ScreenPoint(const GameObject& object) {
    // An element under no canvas falls through to the projector, like a 3D object.
    if (const auto* element = object.GetComponent<RectTransform>(); element != nullptr && element->canvas())
        return element->ScreenRect().Center();
    if (const auto& projector = State().projector)
        return projector(object);
    return std::nullopt;
}

}  // namespace Pelotrix
