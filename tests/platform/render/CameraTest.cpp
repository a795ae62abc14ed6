/*
 * Checks the Camera component on objects in a real scene, where the pose comes from the Transform
 * and the pixel size from Screen. Make sets the screen and builds the camera, and the tests then
 * convert points between world, pixel and viewport space. Known values are checked first, then
 * round trips for several poses. Screen is shared by the whole process, so the fixture puts its
 * size back after a test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace Pelotrix;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // Make changes the static screen size, which would otherwise leak into whichever test runs
    // next.
    void TearDown() override { Screen::SetSize(540, 1170); }

    // The returned reference belongs to the scene of this fixture's engine and ends with it or
    // when its object is destroyed.
    Camera& Make(Vector3 position, Vector3 euler, float fov, int width, int height) {
        Screen::SetSize(width, height);
        GameObject& object = engine.scene().CreateObject("Camera");
        object.transform().localPosition = position;
        object.transform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<Camera>();
        camera.fieldOfView = fov;
        return camera;
    }

    Engine engine;
};

TEST_F(CameraTest, ProjectsAKnownPointOntoTheScreen) {
    // Vertical field of view 90 on a square screen: at depth 1 the view spans -1..1 both ways,
    // +y up on the world side and the screen's y growing downwards.
    Camera& camera = Make({}, {}, 90, 100, 100);
    ExpectNear(camera.WorldToScreenPoint({1, 1, 1}), {100, 0, 1}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({-1, -1, 1}), {0, 100, 1}, 1e-3f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 7}), {50, 50, 7}, 1e-3f);
    // Viewport coordinates run from 0 to 1 with y growing downwards like pixels, so the bottom
    // right corner is 1, 1.
    ExpectNear(camera.WorldToViewportPoint({1, -1, 1}), {1, 1, 1}, 1e-5f);
    // At depth 2 the view spans -2 to 2, and viewport 0, 0 is the top left, which gives x = -2 and
    // y = 2.
    ExpectNear(camera.ViewportToWorld({0, 0, 2}), {-2, 2, 2}, 1e-4f);
    // Pixel 100, 50 is the middle of the right edge. There x equals the depth, so the ray starts
    // at x = z = 0.3 and runs diagonally.
    Ray ray = camera.ScreenPointToRay({100, 50});
    ExpectNear(ray.origin, {0.3f, 0, 0.3f}, 1e-4f);  // on the near plane at 0.3
    ExpectNear(ray.direction, Vector3{1, 0, 1}.Normalized(), 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripForPosedCameras) {
    struct Case {
        const char* name;
        Vector3 position, euler;
        float fov;
        int width, height;
    };
    const Case cases[] = {
        {"portrait looking down", {0, 5, -9}, {30, 0, 0}, 60, 540, 1170},
        {"turned and rolled", {3, 1, 2}, {-10, 120, 15}, 75, 1080, 2400},
        {"wide landscape", {-2, 0, 4}, {0, -45, 0}, 90, 1280, 720},
    };
    const Vector3 localPoints[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 4, 30}, {0.2f, 0.1f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = Make(c.position, c.euler, c.fov, c.width, c.height);
        for (Vector3 local : localPoints) {
            // The local point's z is its depth in front of the camera, since the object has no
            // parent and is not scaled.
            Vector3 world = camera.transform().TransformPoint(local);
            Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            // Both overloads are checked, one taking the depth as the z of the point and the other
            // as a separate argument.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f * local.z);
            ExpectNear(camera.ScreenToWorldPoint({screen.x, screen.y}, screen.z), world, 2e-3f * local.z);
            Vector3 viewport = camera.WorldToViewportPoint(world);
            ExpectNear(camera.ViewportToWorld(viewport), world, 2e-3f * local.z);

            // The ray through the pixel passes through the point, moving away from the camera.
            Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0);
            ExpectNear(ray.GetPoint(along), world, 2e-3f * local.z);
        }
        // Removes the camera at once, so the next case starts without it in the scene. The
        // reference must not be used after this.
        Object::DestroyImmediate(&camera.gameObject());
    }
}

// 270, 585 is half of 540 by 1170. The points must lie on the forward axis at exactly the given
// depth, whatever the pose.
TEST_F(CameraTest, TheScreenCentreLooksAlongForward) {
    Camera& camera = Make({1, 2, 3}, {20, 40, 0}, 60, 540, 1170);
    Vector3 forward = camera.transform().forward();
    ExpectNear(camera.ScreenToWorldPoint(Vector2{270, 585}, 4), Vector3{1, 2, 3} + forward * 4, 1e-3f);
    ExpectNear(camera.ViewportToWorld({0.5f, 0.5f, 10}), Vector3{1, 2, 3} + forward * 10, 1e-3f);
    ExpectNear(camera.ScreenPointToRay({270, 585}).direction, forward, 1e-4f);
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 1170.0f);
}

}  // namespace
