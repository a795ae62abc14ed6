#include "platform/render/CameraFit.h"

#include <algorithm>
#include <cmath>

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
    Vector3 centre = focus;
    auto fits = [&](float d) {
        state.position = centre - forward * d;
        for (Vector3 point : points) {
            Vector3 at = CameraMath::WorldToScreenPoint(state, size, point);
            if (at.z <= state.nearClipPlane || at.x < shown.XMin() || at.x > shown.XMax() ||
                at.y < shown.YMin() || at.y > shown.YMax())
                return false;
        }
        return true;
    };
    auto nearest = [&] {
        float near = distance;
        if (fits(near))
            return near;
        // Farther always shows more round the focus: halve the span between a spot that fails
        // and one that fits.
        float far = near * 2;
        for (int i = 0; i < 8 && !fits(far); ++i)
            far *= 2;
        for (int i = 0; i < 24; ++i) {
            float mid = (near + far) * 0.5f;
            (fits(mid) ? far : near) = mid;
        }
        return far;
    };
    float d = nearest();
    // The points' picture centred in the area: the line of sight slides sideways by what the
    // picture is off centre, and the distance is found again from there.
    for (int pass = 0; pass < 3 && !points.empty(); ++pass) {
        state.position = centre - forward * d;
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (Vector3 point : points) {
            Vector3 at = CameraMath::WorldToScreenPoint(state, size, point);
            left = std::min(left, at.x), right = std::max(right, at.x);
            top = std::min(top, at.y), bottom = std::max(bottom, at.y);
        }
        float perPixel = 2 * d * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) / size.y;
        float dx = (left + right) * 0.5f - shown.Center().x;
        float dy = (top + bottom) * 0.5f - shown.Center().y;
        centre = centre + state.rotation * Vector3{dx * perPixel, -dy * perPixel, 0};
        d = nearest();
    }
    _fitted = d;
    t.SetPosition(centre - forward * d);
}

void CameraFit::LateUpdate() {
    if (Screen::size() != _fittedFor)
        Fit();
}

}  // namespace Pelotrix
