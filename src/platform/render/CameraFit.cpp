#include "platform/render/CameraFit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/CameraMath.h"

namespace Pelotrix {

void CameraFit::Fit() {
    Transform& t = transform();
    Vector2 size = Screen::size();
    _fittedFor = size;
    CameraState state;
    state.rotation = t.rotation();
    state.fieldOfView = fieldOfView;
    Vector3 forward = state.rotation * Vector3::Forward();
    Rect shown =
        Rect::MinMax(area.XMin() * size.x, area.YMin() * size.y, area.XMax() * size.x, area.YMax() * size.y);
    auto fits = [&](float d) {
        state.position = focus - forward * d;
        for (Vector3 point : points) {
            Vector3 at = CameraMath::WorldToScreenPoint(state, size, point);
            if (at.z <= state.nearClipPlane || at.x < shown.XMin() || at.x > shown.XMax() ||
                at.y < shown.YMin() || at.y > shown.YMax())
                return false;
        }
        return true;
    };
    float near = distance;
    if (!fits(near)) {
        // Farther always shows more round the focus: halve the span between a spot that fails and
        // one that fits.
        float far = near * 2;
        for (int i = 0; i < 8 && !fits(far); ++i)
            far *= 2;
        for (int i = 0; i < 24; ++i) {
            float mid = (near + far) * 0.5f;
            (fits(mid) ? far : near) = mid;
        }
        near = far;
    }
    _fitted = near;
    t.SetPosition(focus - forward * near);
}

void CameraFit::LateUpdate() {
    if (Screen::size() != _fittedFor)
        Fit();
}

}  // namespace Pelotrix
