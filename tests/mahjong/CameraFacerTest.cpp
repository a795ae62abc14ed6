#include "mahjong/CameraFacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace Pelotrix {
namespace {

// A bar on a unit turned any way round, seen from cameras above the board: once a frame has
// run it lies in the screen's plane (its forward is the camera's), upright (its right edge
// level, its top up), so its front, on the side of local -z, is what the camera sees.
TEST(CameraFacerTest, ABarFacesTheCameraUprightWhateverItsUnitsRotation) {
    struct View {
        const char* what;
        Vector3 position;
        Vector3 lookAt;
    };
    const std::vector<View> cameras = {
        {"the play camera above and behind the board", {0, 9.6f, -5.4f}, {0, 0, 1.4f}},
        {"the menu camera", {0, 15, -10}, {0, 0, 2}},
        {"a camera off to one side", {6, 7, -4}, {0, 0, 0}},
        {"a camera level with the bar", {0, 1.5f, -8}, {0, 1.5f, 0}},
    };
    for (const View& c : cameras) {
        for (float yaw : {0.0f, 180.0f, 90.0f, -37.0f}) {
            SCOPED_TRACE(std::string(c.what) + ", unit turned " + std::to_string(yaw));
            Engine engine;
            GameObject& eye = GameObject::Create("Main Camera");
            eye.tag = "MainCamera";
            eye.transform().localPosition = c.position;
            eye.transform().LookAt(c.lookAt);
            eye.AddComponent<Camera>();
            GameObject& unit = GameObject::Create("Unit");
            unit.transform().localPosition = {2, 0, 3};
            unit.transform().localRotation = Quaternion::Euler(0, yaw, 0);
            GameObject& bar = GameObject::Create("HpBar", &unit.transform());
            bar.transform().localPosition = {0, 1.5f, 0};
            bar.AddComponent<CameraFacer>();
            engine.RunFrame();

            const Transform& facing = bar.transform();
            EXPECT_GT(Vector3::Dot(facing.forward(), eye.transform().forward()), 0.999f);
            EXPECT_NEAR(facing.right().y, 0, 1e-4f) << "level";
            EXPECT_GT(facing.up().y, 0) << "not upside down";
            Vector3 front = facing.position() - facing.forward() * 0.05f;
            Vector3 back = facing.position() + facing.forward() * 0.05f;
            EXPECT_LT(Vector3::Distance(front, eye.transform().position()),
                      Vector3::Distance(back, eye.transform().position()));
        }
    }
}

}  // namespace
}  // namespace Pelotrix
