/*
 * Projects between world space and top-left-origin pixels for perspective and orthographic
 * cameras, and builds the matching matrices. HalfExtent gives both point conversions the same view
 * size, which keeps them inverses of each other. ScreenPointToRay builds on ScreenToWorldPoint.
 * The functions hold no state, and rotations are normalised before use.
 */
#include "platform/render/CameraMath.h"

namespace Pelotrix::CameraMath {

namespace {

float Aspect(Vector2 screenSize) {
    return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

// Half extents of the view at one unit of depth (perspective) or absolute (orthographic).
Vector2 HalfExtent(const CameraState& camera, Vector2 screenSize) {
    // With a 60 degree field of view this is tan(30°), about 0.577; on an 800x600 screen the half
    // width is then about 0.770.
    float halfHeight =
        camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfHeight * Aspect(screenSize), halfHeight};
}

}  // namespace

Matrix4x4 ViewMatrix(const CameraState& camera) {
    // Inverse of a rotation-translation: transpose the rotation, rotate the negated position.
    Quaternion inverse = camera.rotation.Normalized().Inverse();
    // Rotating the negated position makes the result R⁻¹p - R⁻¹c, which equals R⁻¹(p - c).
    return Matrix4x4::TRS(inverse * -camera.position, inverse, Vector3::One());
}

Matrix4x4 ProjectionMatrix(const CameraState& camera, Vector2 screenSize) {
    if (camera.orthographic) {
        Vector2 h = HalfExtent(camera, screenSize);
        return Matrix4x4::Orthographic(-h.x, h.x, -h.y, h.y, camera.nearClipPlane, camera.farClipPlane);
    }
    return Matrix4x4::Perspective(camera.fieldOfView, Aspect(screenSize), camera.nearClipPlane,
                                  camera.farClipPlane);
}

Vector3 WorldToScreenPoint(const CameraState& camera, Vector2 screenSize, Vector3 world) {
    Vector3 v = camera.rotation.Normalized().Inverse() * (world - camera.position);
    Vector2 h = HalfExtent(camera, screenSize);
    float nx, ny;
    if (camera.orthographic) {
        nx = v.x / h.x, ny = v.y / h.y;
    } else {
        // Points behind the camera keep a mirrored projection, as a projective divide gives.
        float z = std::abs(v.z) > 1e-7f ? v.z : 1e-7f;
        nx = v.x / (z * h.x), ny = v.y / (z * h.y);
    }
    // Flips y because pixels grow downwards: ny = 1 lands on row 0. The returned z keeps its sign,
    // so a negative value marks a point behind the camera.
    return {(nx + 1) * 0.5f * screenSize.x, (1 - ny) * 0.5f * screenSize.y, v.z};
}

Vector3 ScreenToWorldPoint(const CameraState& camera, Vector2 screenSize, Vector3 screen) {
    // Undoes the pixel mapping; a screen without width or height falls back to the view centre on
    // that axis.
    float nx = screenSize.x > 0 ? screen.x / screenSize.x * 2 - 1 : 0;
    float ny = screenSize.y > 0 ? 1 - screen.y / screenSize.y * 2 : 0;
    Vector2 h = HalfExtent(camera, screenSize);
    Vector3 v = camera.orthographic ? Vector3{nx * h.x, ny * h.y, screen.z}
                                    : Vector3{nx * h.x * screen.z, ny * h.y * screen.z, screen.z};
    return camera.position + camera.rotation.Normalized() * v;
}

Ray ScreenPointToRay(const CameraState& camera, Vector2 screenSize, Vector2 screen) {
    Vector3 nearPoint = ScreenToWorldPoint(camera, screenSize, {screen.x, screen.y, camera.nearClipPlane});
    if (camera.orthographic)
        return Ray(nearPoint, camera.rotation.Normalized() * Vector3::Forward());
    // The direction runs from the eye through the near-plane point, so nearClipPlane must not be
    // zero or the difference would vanish.
    return Ray(nearPoint, nearPoint - camera.position);
}

}  // namespace Pelotrix::CameraMath
