/*
 * Checks how anchors, pivot, offsets and canvas scale become pixel rectangles on the screen. The
 * tests build a canvas through the UiTest fixture, set layout fields on elements below it and
 * compare ScreenRect with rectangles worked out by hand. Asking for a rectangle makes layout take
 * up the current fields, so no frame is run except in the safe-area test, after each later change
 * of the area.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UiFixture.h"

namespace Pelotrix::Testing {
namespace {

// `what` names the table row or step, since a failure is reported at this helper and not at its
// caller.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

using RectLayout = UiTest;

// The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
// anchors. Full stretch: 1080 - 40 = 1040 wide and 1920 - 60 = 1860 high, centred, leaves margins
// of 20 and 30. Bottom-right point: the pivot lands at (1070, 1900), so the 100x50 rectangle
// starts at (970, 1850).
TEST_F(RectLayout, AnchorsPivotAndOffsetsPlaceTheRectangleInTheCanvas) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // framebuffer pixels on a 1080x1920 screen
    };
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"top-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right point", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        {"pivot moves the rect around the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {540, 960, 100, 50}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"stretch offset by anchoredPosition",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, -5},
         {0, 0},
         {5, -5, 1080, 1920}},
        {"top strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}, {0, 100, 1080, 200}},
        {"middle half width",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 80},
         {270, 920, 540, 80}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        auto& element = Box(c.what, canvas, {});
        element.anchorMin = c.anchorMin;
        element.anchorMax = c.anchorMax;
        element.pivot = c.pivot;
        element.anchoredPosition = c.position;
        element.sizeDelta = c.size;
        ExpectRect(element.ScreenRect(), c.expected, c.what);
    }
}

TEST_F(RectLayout, NestedRectanglesLayOutInsideTheirParentsIncludingScaleAndRotation) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& parent = Box("Parent", canvas, {100, 200, 400, 300});
    auto& child = Box("Child", parent.gameObject(), {});
    child.Stretch();
    child.pivot = {0.5f, 0.5f};
    // The negative sizeDelta takes 20 off each axis of the parent's 400x300; with a central pivot
    // that is 10 from each side.
    child.sizeDelta = {-20, -20};
    auto& grandchild = Box("Grandchild", child.gameObject(), {});
    // Place uses its first point as pivot as well as anchor: the child's bottom-right corner is
    // (490, 490), and the 50x50 box ends there.
    grandchild.Place({1, 1}, {0, 0}, {50, 50});

    ExpectRect(child.ScreenRect(), {110, 210, 380, 280}, "child");
    ExpectRect(grandchild.ScreenRect(), {440, 440, 50, 50}, "grandchild at the child's bottom-right");

    // Scale about the parent's pivot (its top-left corner) doubles everything below it.
    parent.transform().localScale = {2, 2, 1};
    // The child's offset of 10 from the fixed corner (100, 200) doubles along with its size,
    // giving (120, 220).
    ExpectRect(child.ScreenRect(), {120, 220, 760, 560}, "scaled child");
    parent.transform().localScale = {1, 1, 1};

    // A quarter turn about the centre swaps the box's extent.
    auto& turned = Box("Turned", canvas, {});
    turned.Place({0.5f, 0.5f}, {0, 0}, {100, 50});
    turned.transform().SetLocalEulerAngles({0, 0, 90});
    // ScreenRect is the upright box around the turned element, still centred on (540, 960).
    ExpectRect(turned.ScreenRect(), {515, 910, 50, 100}, "turned");
}

TEST_F(RectLayout, LayoutWritesThePivotIntoTheTransformAndAdoptsDirectMoves) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& element = Box("Element", canvas, {10, 20, 100, 50});
    // Called for its effect: it runs the layout that writes localPosition, which is read directly
    // below.
    element.rect();
    // The canvas's local origin is the screen's centre.
    EXPECT_FLOAT_EQ(element.transform().localPosition.x, -530);
    EXPECT_FLOAT_EQ(element.transform().localPosition.y, -940);

    element.transform().localPosition.x += 30;
    // ScreenRect comes first so that layout has turned the move into anchoredPosition, 10 + 30 =
    // 40, before that field is read.
    ExpectRect(element.ScreenRect(), {40, 20, 100, 50}, "moved through the Transform");
    EXPECT_FLOAT_EQ(element.anchoredPosition.x, 40);

    element.anchoredPosition = {0, 0};
    ExpectRect(element.ScreenRect(), {0, 0, 100, 50}, "moved through anchoredPosition");
}

TEST_F(RectLayout, CanvasScaleFollowsTheScreenByItsMatchFactor) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio, 540 / 1080 = 0.5, and match 1 the height ratio, 1170 / 1920 =
    // 0.609375. At 0.5 they blend as a geometric mean: 2160x1920 has ratios 2 and 1, giving
    // sqrt(2) = 1.41421 and not the average 1.5.
    const Case cases[] = {
        {1080, 1920, 0, 1},        {540, 1170, 0, 0.5f},         {1440, 2560, 0, 1.33333f},
        {540, 1170, 1, 0.609375f}, {2160, 1920, 0.5f, 1.41421f}, {720, 1280, 0.5f, 0.666667f},
    };
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    auto& corner = Box("Corner", canvasObject, {});
    corner.Place({1, 1}, {0, 0}, {100, 100});
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << what;
        EXPECT_NEAR(canvas.size().x * c.scale, c.width, 0.01f) << what;
        EXPECT_NEAR(canvas.size().y * c.scale, c.height, 0.01f) << what;
        // An element anchored at the bottom-right corner stays there at every size.
        float side = 100 * c.scale;
        ExpectRect(corner.ScreenRect(), {c.width - side, c.height - side, side, side}, what);
    }
}

TEST_F(RectLayout, CanvasDefaultsToThePortraitReferenceFollowingTheWidth) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    auto& canvas = *canvasObject.GetComponent<Canvas>();
    EXPECT_EQ(canvas.referenceResolution, Vector2(1080, 1920));
    Screen::SetSize(540, 1170);
    EXPECT_NEAR(canvas.size().x, 1080, 0.01f);
    // Following the width gives 1170 / 0.5 = 2340 units; following the height would give 1920.
    EXPECT_NEAR(canvas.size().y, 2340, 0.01f);
}

TEST_F(RectLayout, SafeAreaFitsItsElementAndRefitsWhenTheAreaChanges) {
    GameObject& canvas = MakeCanvas("Canvas");
    Screen::SetSafeArea({0, 100, 1080, 1720});
    // Placed well away from the safe area, so the first check passes only if SafeArea overrides
    // this placement, and it must do so before a frame has run.
    auto& panel = Box("Panel", canvas, {300, 300, 10, 10});
    panel.gameObject().AddComponent<SafeArea>();
    ExpectRect(panel.ScreenRect(), {0, 100, 1080, 1720}, "notch at the top, bar at the bottom");

    Screen::SetSafeArea({40, 0, 1000, 1920});
    engine.RunFrame();
    ExpectRect(panel.ScreenRect(), {40, 0, 1000, 1920}, "after the area changed");

    // An empty rectangle means no restriction, not an area of zero size.
    Screen::SetSafeArea({});
    engine.RunFrame();
    ExpectRect(panel.ScreenRect(), {0, 0, 1080, 1920}, "whole screen safe");
}

}  // namespace
}  // namespace Pelotrix::Testing
