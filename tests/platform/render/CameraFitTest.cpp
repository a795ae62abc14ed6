#include "platform/render/CameraFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Pelotrix {
namespace {

// A plus-shaped ground as wide as it is deep, seen from above and behind, on screens from
// narrow portrait to landscape: every corner shows inside the area, the picture centred in
// it, from the nearest spot that shows them all (and never nearer than the given distance).
class CameraFitTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(540, 1170); }

    Engine engine;
};

TEST_F(CameraFitTest, ShowsEveryPointInsideTheAreaFromTheNearestSpot) {
    const Rect area = Rect::MinMax(0.05f, 0.1f, 0.95f, 0.8f);
    struct Case {
        int width, height;
    };
    for (Case c : {Case{540, 1170}, Case{750, 1334}, Case{1080, 1080}, Case{1600, 900}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        GameObject& object = engine.scene().CreateObject("Rig");
        object.transform().localPosition = {0, 10, -8};
        object.transform().LookAt(Vector3{0, 0, 0});
        auto& camera = object.AddComponent<Camera>();
        auto& fit = object.AddComponent<CameraFit>();
        fit.focus = {0, 0, 0};
        fit.distance = Vector3::Distance(object.transform().localPosition, fit.focus);
        fit.area = area;
        for (Vector3 p : {Vector3{8, 0, 2}, Vector3{-8, 0, 2}, Vector3{8, 0, -2}, Vector3{-8, 0, -2},
                          Vector3{2, 0, 8}, Vector3{-2, 0, 8}, Vector3{2, 0, -8}, Vector3{-2, 0, -8}})
            fit.points.push_back(p);
        fit.Fit();

        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (Vector3 p : fit.points) {
            Vector3 at = camera.WorldToScreenPoint(p);
            left = std::min(left, at.x), right = std::max(right, at.x);
            top = std::min(top, at.y), bottom = std::max(bottom, at.y);
        }
        EXPECT_GE(left, area.XMin() * c.width - 0.5f);
        EXPECT_LE(right, area.XMax() * c.width + 0.5f);
        EXPECT_GE(top, area.YMin() * c.height - 0.5f);
        EXPECT_LE(bottom, area.YMax() * c.height + 0.5f);
        EXPECT_GE(fit.FittedDistance(), fit.distance - 1e-3f);
        // Nearest: the picture touches the area's sides or its top and bottom (a margin of a
        // hundredth for the search), unless the given distance already shows everything.
        if (fit.FittedDistance() > fit.distance + 1e-3f) {
            bool wide = right - left >= area.width * c.width * 0.99f;
            bool tall = bottom - top >= area.height * c.height * 0.99f;
            EXPECT_TRUE(wide || tall) << (right - left) << " by " << (bottom - top);
        }
        EXPECT_NEAR((left + right) * 0.5f, area.Center().x * c.width, c.width * 0.01f);
        EXPECT_NEAR((top + bottom) * 0.5f, area.Center().y * c.height, c.height * 0.01f);
        Object::DestroyImmediate(&object);
    }
}

TEST_F(CameraFitTest, FitsAgainWhenTheScreenChangesSize) {
    Screen::SetSize(1600, 900);
    GameObject& object = engine.scene().CreateObject("Rig");
    object.transform().localPosition = {0, 0, -10};
    auto& fit = object.AddComponent<CameraFit>();
    fit.distance = 10;
    fit.points = {{-6, 0, 0}, {6, 0, 0}};
    engine.RunFrame();
    EXPECT_NEAR(fit.FittedDistance(), 10, 1e-3f);
    Screen::SetSize(540, 1170);
    engine.RunFrame();
    EXPECT_GT(fit.FittedDistance(), 15);
    EXPECT_NEAR(object.transform().position().z, -fit.FittedDistance(), 1e-3f);
}

}  // namespace
}  // namespace Pelotrix
