#pragma once

#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Color.h"

namespace Pelotrix {

// A perspective camera at its object's transform, looking along the object's forward (+z).
// Screen points are pixels of the current Screen size with the origin at the top-left corner;
// their z is the distance in front of the camera. Viewport points are the same with x and y
// from 0 to 1.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    CameraState State() const;
    float aspect() const;  // screen width / height

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToWorldPoint(Vector2 point, float depth) const {
        return ScreenToWorldPoint({point.x, point.y, depth});
    }
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorld(Vector3 viewport) const;
    // From the near plane through the pixel, direction normalised.
    Ray ScreenPointToRay(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pelotrix
