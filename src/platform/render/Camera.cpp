/*
 * Tracks enabled cameras in one shared set and maps points between world, screen and viewport
 * space. Enabling and disabling maintain the set that main() searches. The conversions snapshot
 * the transform and lens through State() and pass it to CameraMath with the current Screen size,
 * so nothing is cached between calls.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/EnabledSet.h"

namespace Pelotrix {

namespace {
Detail::EnabledSet<Camera>& Enabled() {
    static Detail::EnabledSet<Camera> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const auto& member : Enabled().Snapshot()) {
        // Get() needs no null check here, as Snapshot() prunes dead handles before copying the
        // members.
        Camera* camera = member.component.Get();
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
        if (first == nullptr)
            first = camera;
    }
    return first;
}

void Camera::OnEnable() {
    Enabled().Add(*this);
}

void Camera::OnDisable() {
    Enabled().Remove(*this);
}

// The orthographic flag is left at its default of false, so these cameras project in perspective.
CameraState Camera::State() const {
    CameraState state;
    state.position = transform().position();
    state.rotation = transform().rotation();
    state.fieldOfView = fieldOfView;
    state.nearClipPlane = nearClipPlane;
    state.farClipPlane = farClipPlane;
    return state;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return CameraMath::WorldToScreenPoint(State(), Screen::size(), world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return CameraMath::ScreenToWorldPoint(State(), Screen::size(), screen);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 screen = WorldToScreenPoint(world);
    Vector2 size = Screen::size();
    return {screen.x / size.x, screen.y / size.y, screen.z};
}

// Scales x and y to pixels and leaves depth alone: on an 800x600 screen, viewport (0.5, 0.5, 10)
// becomes screen point (400, 300, 10).
Vector3 Camera::ViewportToWorld(Vector3 viewport) const {
    Vector2 size = Screen::size();
    return ScreenToWorldPoint({viewport.x * size.x, viewport.y * size.y, viewport.z});
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    return CameraMath::ScreenPointToRay(State(), Screen::size(), screenPoint);
}

}  // namespace Pelotrix
