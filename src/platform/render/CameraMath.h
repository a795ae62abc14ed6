#pragma once

#include "platform/math/Math.h"
#include "platform/math/Ray.h"

namespace Pelotrix {

// Where a camera is and how it projects. The camera looks along its local +z with +y up.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
};

// Camera projections between world space and screen pixels. Screen points have their origin at
// the top-left corner with y growing downwards; a screen point's z is the distance from the
// camera along its forward axis, in world units.
namespace CameraMath {

Matrix4x4 ViewMatrix(const CameraState& camera);
Matrix4x4 ProjectionMatrix(const CameraState& camera, Vector2 screenSize);

Vector3 WorldToScreenPoint(const CameraState& camera, Vector2 screenSize, Vector3 world);
Vector3 ScreenToWorldPoint(const CameraState& camera, Vector2 screenSize, Vector3 screen);
// From the near plane through the screen point (parallel to forward for orthographic cameras).
Ray ScreenPointToRay(const CameraState& camera, Vector2 screenSize, Vector2 screen);

}  // namespace CameraMath

}  // namespace Pelotrix
