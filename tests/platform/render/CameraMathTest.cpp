/*
 * Checks the camera arithmetic on plain CameraState values, without an engine or scene. A shared
 * table of cameras is run through projection, its inverse, picking rays and the render matrices,
 * and the results are checked against each other, so the tests hold for poses whose pixels nobody
 * worked out by hand. One further test pins known pixels, because two functions that agree could
 * still share a wrong axis or scale. Screen points carry pixels in x and y and the depth along the
 * view direction in z.
 */
#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"

using namespace Pelotrix;

namespace {

struct CameraCase {
    const char* name;
    CameraState camera;
    Vector2 screen;
};

// Sets only the pose and field of view. The clip planes keep the defaults of CameraState.
CameraState Perspective(Vector3 position, Quaternion rotation, float fov) {
    CameraState c;
    c.position = position;
    c.rotation = rotation;
    c.fieldOfView = fov;
    return c;
}

CameraState Orthographic(Vector3 position, Quaternion rotation, float size) {
    CameraState c = Perspective(position, rotation, 60);
    c.orthographic = true;
    c.orthographicSize = size;
    return c;
}

// The table mixes pitch, yaw, roll, portrait and landscape screens and one orthographic view, so
// an error in rotation order or aspect shows in at least one row.
const CameraCase kCameras[] = {
    {"identity portrait", Perspective({}, {}, 60), {540, 1170}},
    {"tilted down", Perspective({0, 6, -8}, Quaternion::Euler(35, 0, 0), 50), {540, 1170}},
    {"turned and rolled", Perspective({3, 1, 2}, Quaternion::Euler(-10, 120, 15), 75), {1080, 1920}},
    {"landscape wide", Perspective({-2, 0, 0}, Quaternion::Euler(0, -45, 0), 90), {1280, 720}},
    {"orthographic top", Orthographic({0, 10, 0}, Quaternion::Euler(90, 0, 0), 4), {540, 1170}},
};

// The points include the centre and two opposite corners of a 540 by 1170 screen, with depths from
// 0.5 to 100.
const Vector3 kScreenPoints[] = {{270, 585, 5}, {0, 0, 1}, {540, 1170, 20}, {10, 1100, 0.5f}, {400, 90, 100}};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(CameraMath, ScreenToWorldAndBackRoundTrips) {
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        // On the 1280 by 720 screen the point 270, 585 becomes 640, 360, the centre again. Depth
        // is not scaled.
        for (Vector3 s : kScreenPoints) {
            // Scale the table's points (given for 540x1170) onto this screen.
            Vector3 screen{s.x / 540 * c.screen.x, s.y / 1170 * c.screen.y, s.z};
            Vector3 world = CameraMath::ScreenToWorldPoint(c.camera, c.screen, screen);
            // The tolerance grows with depth, from about 0.01 at depth 0.5 to 0.21 at depth 100.
            ExpectNear(CameraMath::WorldToScreenPoint(c.camera, c.screen, world), screen,
                       2e-3f * s.z + 1e-2f);
        }
    }
}

TEST(CameraMath, RayThroughProjectedPointHitsIt) {
    const Vector3 worldPoints[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 4, 30}, {0.2f, 0.1f, 1.2f}};
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        for (Vector3 local : worldPoints) {
            // Put each point in front of the camera, then check the ray from its screen point.
            Vector3 world = c.camera.position + c.camera.rotation * local;
            Vector3 screen = CameraMath::WorldToScreenPoint(c.camera, c.screen, world);
            // Depth must equal the local z, not the straight distance to the camera, which is
            // longer for points off the axis.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            Ray ray = CameraMath::ScreenPointToRay(c.camera, c.screen, {screen.x, screen.y});
            // The dot product gives the distance along the ray only for a direction of length 1,
            // so the next check also fails if the direction is not normalized.
            float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0);
            ExpectNear(ray.GetPoint(along), world, 1e-3f * local.z);
            // The ray starts on the near plane.
            Vector3 originOnScreen = CameraMath::WorldToScreenPoint(c.camera, c.screen, ray.origin);
            EXPECT_NEAR(originOnScreen.z, c.camera.nearClipPlane, 1e-4f);
        }
    }
}

// At depth 4 the top edge is tan 30 * 4 = 2.309 above the axis. The field of view is vertical, so
// the right edge follows from the aspect: 2.309 * 540 / 1170 = 1.066.
TEST(CameraMath, ScreenAxesAndEdges) {
    CameraState camera = Perspective({}, {}, 60);
    Vector2 screen{540, 1170};
    // Centre, top edge (tan 30 up at unit depth), right edge; y grows downwards on screen.
    ExpectNear(CameraMath::WorldToScreenPoint(camera, screen, {0, 0, 4}), {270, 585, 4}, 1e-3f);
    float up = std::tan(30 * Mathf::Deg2Rad) * 4;
    ExpectNear(CameraMath::WorldToScreenPoint(camera, screen, {0, up, 4}), {270, 0, 4}, 1e-2f);
    ExpectNear(CameraMath::WorldToScreenPoint(camera, screen, {up * 540 / 1170, 0, 4}), {540, 585, 4}, 1e-2f);
    // Behind the camera: negative depth.
    EXPECT_LT(CameraMath::WorldToScreenPoint(camera, screen, {0, 0, -3}).z, 0);
    // The centre ray looks forward.
    Ray centre = CameraMath::ScreenPointToRay(camera, screen, {270, 585});
    ExpectNear(centre.direction, Vector3::Forward(), 1e-5f);
}

TEST(CameraMath, MatricesAgreeWithScreenProjection) {
    // The renderer draws with the matrices; picking uses the direct projection. Both must agree.
    for (const CameraCase& c : kCameras) {
        SCOPED_TRACE(c.name);
        // The view matrix stands on the right because it is applied to the point first.
        Matrix4x4 viewProjection =
            CameraMath::ProjectionMatrix(c.camera, c.screen) * CameraMath::ViewMatrix(c.camera);
        for (Vector3 local : {Vector3{0.5f, -0.3f, 3}, Vector3{-2, 1, 12}}) {
            Vector3 world = c.camera.position + c.camera.rotation * local;
            Vector3 ndc = viewProjection.MultiplyPoint(world);
            Vector3 screen = CameraMath::WorldToScreenPoint(c.camera, c.screen, world);
            // Normalized coordinates run from -1 to 1, so x = 0 lands on half the width. For y the
            // sign is turned, because it grows upwards there and downwards on the screen.
            EXPECT_NEAR((ndc.x + 1) * 0.5f * c.screen.x, screen.x, 1e-2f);
            EXPECT_NEAR((1 - ndc.y) * 0.5f * c.screen.y, screen.y, 1e-2f);
            // Both sample depths must fall strictly between the clip planes, which map to -1 and
            // 1.
            EXPECT_GT(ndc.z, -1);
            EXPECT_LT(ndc.z, 1);
        }
    }
}
