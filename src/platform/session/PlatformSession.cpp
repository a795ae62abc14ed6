/*
 * Wires the platform modules to an engine at start-up and supplies the two functions that link
 * pointer input to the 3D world. One turns a screen point into the object under it, the other
 * turns an object into a screen point. Both look up the main camera on each call, so it may change
 * or be absent.
 */
#include "platform/session/PlatformSession.h"

#include <optional>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/UiLayer.h"

namespace Pelotrix {

namespace {

constexpr int kInterfaceOverlayOrder = 100;

// The ray ends at the far clip plane, so colliders beyond the camera's range are not picked.
// Without a camera or a hit the result is null.
GameObject* PickWorldObject(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return nullptr;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    auto hit = Physics::Raycast(ray, camera->farClipPlane);
    return hit ? hit->gameObject() : nullptr;
}

std::optional<Vector2> ProjectWorldObject(const GameObject& object) {
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return std::nullopt;
    Vector3 point = camera->WorldToScreenPoint(object.transform().position());
    if (point.z <= 0)
        return std::nullopt;  // behind the camera
    return Vector2{point.x, point.y};
}

}  // namespace

void AttachPlatform(Engine& engine) {
    Input::Attach(engine);
    Audio::Attach(engine);
    // Reset comes before the picker and projector are set, so it cannot undo them.
    PointerDispatch::Reset();
    PointerDispatch::Attach(engine);
    PointerDispatch::SetWorldPicker(PickWorldObject);
    PointerDispatch::SetWorldProjector(ProjectWorldObject);
    UiLayer::Attach(engine);  // layout before drawing: both run in the render phase
    Graphics::Attach(engine);
    Graphics::AddOverlay(kInterfaceOverlayOrder, [](RenderList& list) { UiLayer::Fill(list); });
    Graphics::SetScreenOffsetSource([] { return Haptics::ShakeOffset(); });
}

}  // namespace Pelotrix
