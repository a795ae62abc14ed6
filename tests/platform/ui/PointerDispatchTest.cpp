/*
 * Feeds synthetic presses, moves and releases to the UI and checks which object answers, through a
 * shared event log, click counters and component state. A point goes to the topmost hittable
 * element, then to the nearest ancestor with a handler, and reaches the world picker only when no
 * element takes it. The fixtures build on each other: one adds a canvas and a countable world
 * picker, the next a ten-row scroll list. Rectangles are x, y, width, height, placed relative to
 * the parent, and their creation order matters because later siblings lie on top.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayer.h"
#include "tests/platform/ui/UiFixture.h"

namespace Pelotrix::Testing {
namespace {

using CanvasGroupState = UiTest;

// Alphas multiply and flags are ANDed from the leaf up through its ancestors, until a group that
// ignores its parents ends the walk. A disabled group is skipped as if absent.
TEST_F(CanvasGroupState, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    struct Group {
        // The case table fills these fields by position and leaves the rest at their defaults, so
        // reordering or inserting a field silently changes the meaning of the rows below. For
        // example {1, false} is a group with full alpha that is not interactable.
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        bool ignoreParents = false;
        bool enabled = true;
    };
    struct Case {
        const char* what;
        Group outer, inner;
        // Filled by position as well: alpha, interactable, blocksRaycasts.
        CanvasGroup::State expected;
    };
    const Case cases[] = {
        {"defaults", {}, {}, {1, true, true}},
        {"alphas multiply", {0.5f}, {0.5f}, {0.25f, true, true}},
        {"outer not interactable", {1, false}, {}, {1, false, true}},
        {"inner not interactable", {}, {1, false}, {1, false, true}},
        {"outer lets raycasts through", {1, true, false}, {}, {1, true, false}},
        {"inner ignores its parents", {0.5f, false, false}, {0.8f, true, true, true}, {0.8f, true, true}},
        {"disabled group counts for nothing", {0.2f, false, false, false, false}, {}, {1, true, true}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        // Each case adds a fresh branch under the same canvas. Branches of earlier cases stay but
        // do not matter, since they are not ancestors of this leaf.
        auto& outer = Box("Outer", canvas, {0, 0, 100, 100});
        auto& inner = Box("Inner", outer.gameObject(), {0, 0, 50, 50});
        auto& leaf = Box("Leaf", inner.gameObject(), {0, 0, 10, 10});
        // The leaf itself has no group, so the state read there comes from its two ancestors
        // alone.
        for (auto [element, settings] : {std::pair{&outer, c.outer}, std::pair{&inner, c.inner}}) {
            auto& group = element->gameObject().AddComponent<CanvasGroup>();
            group.alpha = settings.alpha;
            group.interactable = settings.interactable;
            group.blocksRaycasts = settings.blocks;
            group.ignoreParentGroups = settings.ignoreParents;
            group.SetEnabled(settings.enabled);
        }
        CanvasGroup::State state = CanvasGroup::StateAt(leaf.gameObject());
        EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha) << c.what;
        EXPECT_EQ(state.interactable, c.expected.interactable) << c.what;
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts) << c.what;
    }
}

// Base for the dispatch tests: one canvas with the default sorting order, plus helpers that count
// button clicks and world picks.
class Dispatch : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // A button over the rectangle whose clicks are counted.
    Button& CountingButton(const std::string& name, GameObject& parent, Rect rect, int& clicks) {
        // The image gives the button an area that a press can hit. The listener holds the counter
        // by reference, so the counter must outlive every click on the button.
        GameObject& object = ImageBox(name, parent, rect).gameObject();
        auto& button = object.AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // A 3D object the world picker returns for every point.
    GameObject& WorldObject() {
        // The picker ignores the point it is given, so press and release find the same object
        // wherever they happen. Its recorder writes "world.down" and the like into the log.
        GameObject& world = engine.scene().CreateObject("World");
        Recorder(world, "world");
        PointerDispatch::SetWorldPicker([w = Ref<GameObject>(world), this](Vector2) {
            ++picks;
            return w.Get();
        });
        return world;
    }
    GameObject* canvas = nullptr;
    // Counts picker calls rather than taps: a tap that reaches the world adds two, one for the
    // press and one for the click check.
    int picks = 0;
};

// The images overlap from 200 to 400 on both axes. (250, 250) lies in both and goes to the later
// one, while (150, 150) lies only in the first.
TEST_F(Dispatch, TheTopMostElementGetsThePressAndTheClick) {
    UiImage& below = ImageBox("Below", *canvas, {100, 100, 300, 300});
    UiImage& above = ImageBox("Above", *canvas, {200, 200, 300, 300});
    Recorder(below.gameObject(), "below");
    Recorder(above.gameObject(), "above");
    Tap({250, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"above.down", "above.up", "above.click"}));
    log.clear();
    Tap({150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"below.down", "below.up", "below.click"}));
}

// The canvas with order -1 is created last, so going by creation order would hand it the press
// instead of the one with order 5.
TEST_F(Dispatch, AHigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    GameObject& overlay = MakeCanvas("Overlay", 5);
    GameObject& under = MakeCanvas("Under", -1);
    Recorder(ImageBox("OverlayImage", overlay, {0, 0, 500, 500}).gameObject(), "overlay");
    Recorder(ImageBox("UnderImage", under, {0, 0, 500, 500}).gameObject(), "under");
    Recorder(ImageBox("MiddleImage", *canvas, {0, 0, 500, 500}).gameObject(), "middle");
    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"overlay.down", "overlay.up", "overlay.click"}));
}

TEST_F(Dispatch, ChildrenWithoutHandlersPassThePressToTheNearestHandlingAncestor) {
    int clicks = 0;
    CountingButton("Button", *canvas, {100, 100, 400, 200}, clicks);
    GameObject& button = *engine.scene().FindActiveByName("Button", 0);
    // Placed relative to the button, the label covers 110..210 by 110..160 on screen, so the tap
    // at (120, 120) hits it first and has to climb to its parent.
    ImageBox("Label", button, {10, 10, 100, 50});
    Tap({120, 120});  // on the label
    EXPECT_EQ(clicks, 1);
}

TEST_F(Dispatch, CoveredOrNonInteractableButtonsDoNotClick) {
    WorldObject();
    int clicks = 0;
    Button& button = CountingButton("Button", *canvas, {100, 100, 400, 200}, clicks);
    // The cover spans x 0 to 300 and the button 100 to 500, so x 200 is covered and x 450 is free.
    // The cover has no handler, yet it still stops the press.
    UiImage& cover = ImageBox("Cover", *canvas, {0, 0, 300, 1000});

    Tap({200, 200});  // under the cover: the cover takes it, the world does not
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(log.empty());

    Tap({450, 200});  // the uncovered part
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Tap({450, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(picks, 0) << "a non-interactable button still blocks the world";

    // Switched back on first, so that the group alone can be what prevents the next click.
    button.interactable = true;
    button.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Tap({450, 200});
    EXPECT_EQ(clicks, 1) << "its group is not interactable";
    // Removing the cover from hit testing leaves the answer unchanged, because the group on the
    // button still forbids interaction.
    cover.raycastTarget = false;
    EXPECT_FALSE(button.IsInteractable());
}

// The object that took the press keeps receiving the drag and the release even with the pointer
// over another one. The click is dropped because the release point hits a different object, and
// that object hears nothing.
TEST_F(Dispatch, PressOnOneObjectAndReleaseOnAnotherIsNoClick) {
    Recorder(ImageBox("A", *canvas, {0, 0, 100, 100}).gameObject(), "a");
    Recorder(ImageBox("B", *canvas, {200, 0, 100, 100}).gameObject(), "b");
    Pointer(InputEventType::PointerDown, {50, 50});
    Pointer(InputEventType::PointerMove, {250, 50});
    Pointer(InputEventType::PointerUp, {250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.drag", "a.up"}));
}

TEST_F(Dispatch, ElementsThatDoNotBlockLetThePressThrough) {
    GameObject& world = WorldObject();
    int clicks = 0;
    CountingButton("Button", *canvas, {100, 100, 400, 200}, clicks);
    // Made after the button and larger than it, so it would take both taps if it blocked.
    UiImage& glass = ImageBox("Glass", *canvas, {0, 0, 1080, 1920});
    auto& group = glass.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;

    Tap({200, 200});
    EXPECT_EQ(clicks, 1) << "through the non-blocking group to the button";
    Tap({800, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"world.down", "world.up", "world.click"}));
    EXPECT_EQ(picks, 2) << "down and the click check at the release";

    // Blocking is restored so that the raycast flag alone is what lets the next tap through.
    group.blocksRaycasts = true;
    glass.raycastTarget = false;
    log.clear();
    Tap({800, 800});
    EXPECT_EQ(log.size(), 3u) << "a graphic that is no raycast target is passed through too";
    (void)world;
}

TEST_F(Dispatch, WorldObjectsGetDragsWhereverThePointerGoes) {
    WorldObject();
    // The release is far from the press, yet it still counts as a click, because the picker
    // returns the same object at both points.
    Drag({500, 500}, {900, 1500}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"world.down", "world.drag", "world.drag", "world.drag",
                                             "world.up", "world.click"}));
}

TEST_F(Dispatch, AnEmptyPointGoesNowhere) {
    Tap({10, 10});
    EXPECT_TRUE(log.empty());
    PointerDispatch::SetWorldPicker([](Vector2) { return static_cast<GameObject*>(nullptr); });
    Tap({10, 10});
    EXPECT_TRUE(log.empty());
}

// Adds a scrolling list to the canvas. With the content at offset y, row i has its screen top at
// 200 + 100 * i + y, and the offset runs from 0 at the start to 400 - 1000 = -600 at the end.
class ScrollList : public Dispatch {
protected:
    void SetUp() override {
        Dispatch::SetUp();
        // Made first, so the list's rows are drawn over it where they are not clipped.
        Recorder(ImageBox("BelowList", *canvas, {100, 600, 600, 600}).gameObject(), "below");
        // A 400-high viewport at y 200 on a 1000-high content of ten 100-high rows.
        UiImage& view = ImageBox("View", *canvas, {100, 200, 600, 400});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        auto& content = Box("Content", view.gameObject(), {0, 0, 600, 1000});
        scroll->content = &content;
        for (int i = 0; i < 10; ++i) {
            // All rows share one name, so tests fetch row i as the i-th match for "Row", which
            // relies on this creation order.
            CountingButton("Row", content.gameObject(), {0, 100.0f * i, 600, 100}, rowClicks[i]);
        }
    }
    float ContentY() const { return scroll->content->anchoredPosition.y; }
    ScrollRect* scroll = nullptr;
    int rowClicks[10] = {};
};

TEST_F(ScrollList, ATapClicksTheRowUnderThePointer) {
    // (450 - 200) / 100 is 2.5, which falls in row 2.
    Tap({400, 450});  // row 2
    EXPECT_EQ(rowClicks[2], 1);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollList, ADragMovesTheContentAndClicksNothing) {
    // The press lands on row 3, at 500..600. After 300 units of scrolling that row lies at
    // 200..300, again under the pointer at 250, so the missing click is due to the drag and not to
    // a release over another row.
    Drag({400, 550}, {400, 250});
    for (int clicks : rowClicks)
        EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    // The content follows the pointer; the release frame already glides a little further.
    EXPECT_LE(ContentY(), -300);
    EXPECT_GT(ContentY(), -350);
    // Once the drag belongs to the list, the row that took the press must let go of it, or it
    // would stay shown as pressed.
    auto* row3 = engine.scene().FindActiveByName("Row", 3)->GetComponent<Button>();
    EXPECT_FALSE(row3->isPressed());

    // Released while moving, it glides on and slows down.
    EXPECT_LT(scroll->velocity().y, 0);
    float released = ContentY();
    engine.RunFrames(5);
    EXPECT_LT(ContentY(), released);
    // Long enough for the glide to die out, so the velocity must be exactly zero and the offset
    // must have stopped within its range.
    engine.RunFrames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_GE(ContentY(), -600) << "never past the end";
}

TEST_F(ScrollList, RowsOutsideTheViewportAreClippedFromHits) {
    // Row 4 lies at 600..700 on screen, below the viewport's bottom and over the panel below.
    Tap({400, 650});
    EXPECT_EQ(rowClicks[4], 0);
    EXPECT_EQ(log, (std::vector<std::string>{"below.down", "below.up", "below.click"}));

    // Scrolled by two rows, row 5 moves into the view and takes the press.
    scroll->content->anchoredPosition.y = -200;
    // With the offset at -200, row 5 spans 500..600, the last row position inside the viewport.
    Tap({400, 550});
    EXPECT_EQ(rowClicks[5], 1);
}

TEST_F(ScrollList, OnlyRowsTouchingTheViewportAreDrawnAndScrolledInTheyTakeTaps) {
    // The rows' quads (100 high) drawn, by their screen top.
    auto drawnRowTops = [] {
        RenderList list;
        UiLayer::Fill(list);
        std::vector<float> tops;
        // Quads are told apart by height alone: rows are 100 high, the badge 20, the view 400 and
        // the panel below 600. Giving another element one of the first two heights would upset
        // these lists.
        for (const UiCommand& c : list.ui)
            if (const auto* q = std::get_if<UiQuad>(&c); q != nullptr && q->rect.height == 100)
                tops.push_back(q->rect.y);
        return tops;
    };
    // A badge inside row 8: outside the clip it is neither drawn nor walked, yet it still
    // knows its place when asked.
    GameObject& row8 = *engine.scene().FindActiveByName("Row", 8);
    RectTransform& badge = *ImageBox("Badge", row8, {10, 10, 20, 20}).GetComponent<RectTransform>();
    auto badgeDrawnAt = [] {
        RenderList list;
        UiLayer::Fill(list);
        std::vector<float> tops;
        for (const UiCommand& c : list.ui)
            if (const auto* q = std::get_if<UiQuad>(&c); q != nullptr && q->rect.height == 20)
                tops.push_back(q->rect.y);
        return tops;
    };
    EXPECT_TRUE(badgeDrawnAt().empty());
    // The top is 200 for the view, 800 for row 8 and 10 inside the row, so 1010. Scrolling by -500
    // later brings it to 510.
    EXPECT_EQ(badge.ScreenRect(), Rect(110, 1010, 20, 20));

    // The viewport spans 200..600: rows 0 to 3 lie inside, row 4 touches its bottom edge.
    EXPECT_EQ(drawnRowTops(), (std::vector<float>{200, 300, 400, 500, 600}));
    Tap({400, 550});
    EXPECT_EQ(rowClicks[3], 1);

    // Five rows up: rows 4 (touching the top edge) to 9.
    scroll->content->anchoredPosition.y = -500;
    EXPECT_EQ(drawnRowTops(), (std::vector<float>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(badgeDrawnAt(), (std::vector<float>{510}));
    EXPECT_EQ(badge.ScreenRect(), Rect(110, 510, 20, 20));
    // (550 - 200 + 500) / 100 is 8.5, so row 8. At x 400 the tap misses the badge, which ends at
    // 130.
    Tap({400, 550});
    EXPECT_EQ(rowClicks[8], 1);
    Tap({400, 150});  // above the viewport: row 3 would lie there, clipped away
    EXPECT_EQ(rowClicks[3], 1);

    // Back at the start, row 8 is gone again and row 0 takes its taps.
    scroll->content->anchoredPosition.y = 0;
    EXPECT_EQ(drawnRowTops().size(), 5u);
    Tap({400, 250});
    EXPECT_EQ(rowClicks[0], 1);
    // Still the one click from before: the last tap did not reach row 8 at its old place.
    EXPECT_EQ(rowClicks[8], 1);
}

TEST_F(ScrollList, PulledPastTheStartItGivesWayLessAndSpringsBack) {
    Pointer(InputEventType::PointerDown, {400, 300});
    // The pointer moves 300 down in ten steps while the content is already at its start, so the
    // whole pull is overshoot.
    for (int i = 1; i <= 10; ++i)
        Pointer(InputEventType::PointerMove, {400, 300 + 30.0f * i});
    float stretched = ContentY();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 300) << "elastic: less than the pointer moved";
    Pointer(InputEventType::PointerUp, {400, 600});
    engine.RunFrames(120);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
}

// The value is the pointer's share of the track's width times the range, rounded and clamped.
// Listeners hear changes of the value, not each pointer event.
TEST_F(Dispatch, SliderFollowsPressesAndDragsAlongItsTrack) {
    auto& track = Box("Slider", *canvas, {40, 500, 1000, 60});
    auto& slider = track.gameObject().AddComponent<Slider>();
    auto& fill = Box("Fill", track.gameObject(), {});
    fill.Stretch();
    fill.pivot = {0.5f, 0.5f};
    fill.gameObject().AddComponent<UiImage>();
    slider.fillRect = &fill;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    // The track needs a graphic of its own to be hit, since at value 0 the fill leaves it
    // uncovered.
    track.gameObject().AddComponent<UiImage>();

    // The track starts at x 40 and is 1000 wide, so 340 gives 300 / 1000 * 10 = 3. The move to 350
    // gives 3.1, which rounds to 3 again.
    Pointer(InputEventType::PointerDown, {340, 530});
    EXPECT_FLOAT_EQ(slider.value(), 3);
    Pointer(InputEventType::PointerMove, {350, 530});   // still 3: nothing heard
    Pointer(InputEventType::PointerMove, {2000, 530});  // past the end: the maximum
    Pointer(InputEventType::PointerUp, {2000, 530});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_EQ(heard, (std::vector<float>{3, 10}));
    EXPECT_NEAR(fill.ScreenRect().width, 1000, 0.01f);

    slider.SetValue(5);
    // Half of the range fills half of the 1000-wide track, here set from code and not by the
    // pointer.
    EXPECT_NEAR(fill.ScreenRect().width, 500, 0.01f);
    slider.interactable = false;
    // An interactable slider would go to 0.6, rounded to 1, so an unchanged 5 shows that the press
    // was ignored. SetValue below still works, as the flag holds back only the pointer.
    Tap({100, 530});
    EXPECT_FLOAT_EQ(slider.value(), 5) << "not interactable";
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0) << "clamped to the range";
}

}  // namespace
}  // namespace Pelotrix::Testing
