/*
 * Tests a row of level markers whose position and location number live in the store. CreateFence
 * connects the fence's view hooks to `shown`, the first frame makes the fence read the store and
 * draw, and the tests compare `shown` and the stored keys with what they expect. An update event
 * only moves the stored position; wrapping to the next location and redrawing wait until another
 * fence starts.
 */
#include "round/LevelFence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

using Look = LevelFence::MarkerLook;

// What the fence showed: the last look and the scale factor of each marker, the bar values
// in order and the caption.
struct Shown {
    std::vector<Look> looks;
    // Factors are multiplied in, so a marker enlarged twice would read 1.69 instead of 1.3.
    std::vector<float> scales;
    std::vector<float> progress;
    std::string caption;
};

class LevelFenceTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }

    // Starts `shown` afresh and sets all the hooks before a frame runs, since the fence draws in
    // its first one. The hooks use at(), so an index outside the row throws instead of writing
    // past the end.
    LevelFence& CreateFence(int markers = 4) {
        shown = Shown{std::vector<Look>(static_cast<size_t>(markers), Look::Closed),
                      std::vector<float>(static_cast<size_t>(markers), 1.0f),
                      {},
                      ""};
        auto& fence = GameObject::Create("LevelFence").AddComponent<LevelFence>();
        fence.view.markerCount = [markers] { return markers; };
        fence.view.setMarker = [this](int i, Look look) { shown.looks.at(static_cast<size_t>(i)) = look; };
        fence.view.scaleMarker = [this](int i, float factor) {
            shown.scales.at(static_cast<size_t>(i)) *= factor;
        };
        fence.view.setProgress = [this](float value) { shown.progress.push_back(value); };
        fence.view.setCaption = [this](const std::string& text) { shown.caption = text; };
        return fence;
    }

    Testing::FakeStore store;
    Engine engine;
    Shown shown;
};

TEST_F(LevelFenceTest, FirstRunShowsTheFirstMarkerOfLocationOne) {
    CreateFence();
    engine.RunFrames(5);
    EXPECT_EQ(shown.looks, (std::vector<Look>{Look::NextLevel, Look::Closed, Look::Closed, Look::Closed}));
    EXPECT_FLOAT_EQ(shown.scales[0], 1.3f);
    EXPECT_FLOAT_EQ(shown.scales[1], 1.0f);
    // At position 0 there is nothing to fill, so the bar is never set, not even to 0.
    EXPECT_TRUE(shown.progress.empty());
    EXPECT_EQ(shown.caption, "LEVEL 1");
    EXPECT_EQ(store.GetInt("LvlForFence", -1), 0);
    EXPECT_FALSE(store.HasKey("LocationNum"));
}

// Markers before the position are Open and the one at it is NextLevel and enlarged. The bar gains
// 2/60, about 0.033, per frame and so needs about 1.5 s to reach 3; the run lasts twice that.
TEST_F(LevelFenceTest, AtThreeEveryMarkerIsPassedAndTheBarFillsToThree) {
    store.SetInt("LvlForFence", 3);
    store.SetInt("LocationNum", 2);
    CreateFence();
    engine.RunFor(3.0);
    EXPECT_EQ(shown.looks, (std::vector<Look>{Look::Open, Look::Open, Look::Open, Look::NextLevel}));
    EXPECT_FLOAT_EQ(shown.scales[3], 1.3f);
    EXPECT_EQ(shown.caption, "LEVEL 2");
    ASSERT_GE(shown.progress.size(), 2u);
    EXPECT_FLOAT_EQ(shown.progress.front(), 0.0f);
    for (size_t i = 1; i < shown.progress.size(); ++i) {
        // Two units per second of frame time.
        EXPECT_NEAR(shown.progress[i] - shown.progress[i - 1], 2.0f / 60.0f, 1e-4f);
    }
    // Together these two checks put the last value less than one step below 3, without asking for
    // an exact hit.
    EXPECT_LE(shown.progress.back(), 3.0f);
    EXPECT_GT(shown.progress.back() + 2.0f / 60.0f, 3.0f);
}

TEST_F(LevelFenceTest, TheFourthAdvanceOpensTheNextLocation) {
    store.SetInt("LvlForFence", 3);
    LevelFence& fence = CreateFence();
    engine.RunFrame();
    LevelFence::OnLevelFenceUpdateEvent.Raise();
    // Position 4 lies past the last marker and is stored as it is; the next start turns it into
    // position 0 of location 2.
    EXPECT_EQ(fence.Position(), 4);
    EXPECT_EQ(store.GetInt("LvlForFence"), 4);

    Object::Destroy(&fence.gameObject());
    engine.RunFrame();
    CreateFence();
    engine.RunFrames(5);
    EXPECT_EQ(store.GetInt("LocationNum"), 2);
    EXPECT_EQ(store.GetInt("LvlForFence", -1), 0);
    EXPECT_EQ(shown.looks, (std::vector<Look>{Look::NextLevel, Look::Closed, Look::Closed, Look::Closed}));
    EXPECT_TRUE(shown.progress.empty());
    EXPECT_EQ(shown.caption, "LEVEL 2");
}

TEST_F(LevelFenceTest, PositionsOutsideTheFenceStartTheLocationAfresh) {
    struct Case {
        int stored;
        int location;  // after the start, from location 5
    };
    // A position past the end moves on by exactly one location, however far past it is: 5 and 11
    // both lead from 5 to 6. A negative one resets to 0 and stays in location 5.
    const std::vector<Case> cases{{5, 6}, {11, 6}, {-2, 5}};
    for (const Case& c : cases) {
        store.SetInt("LvlForFence", c.stored);
        store.SetInt("LocationNum", 5);
        LevelFence& fence = CreateFence();
        engine.RunFrame();
        EXPECT_EQ(store.GetInt("LvlForFence", -1), 0) << c.stored;
        EXPECT_EQ(store.GetInt("LocationNum"), c.location) << c.stored;
        EXPECT_EQ(shown.looks[0], Look::NextLevel) << c.stored;
        Object::Destroy(&fence.gameObject());
        engine.RunFrame();
    }
}

TEST_F(LevelFenceTest, AdvancesAreStoredButDrawnAtTheNextStart) {
    store.SetInt("LvlForFence", 1);
    LevelFence& fence = CreateFence();
    engine.RunFrame();
    // A copy, so that redrawing after the event would show up as a difference.
    std::vector<Look> drawn = shown.looks;
    LevelFence::OnLevelFenceUpdateEvent.Raise();
    engine.RunFrame();
    EXPECT_EQ(shown.looks, drawn);
    EXPECT_EQ(store.GetInt("LvlForFence"), 2);
    // A disabled fence no longer hears the event, so the stored position stays at 2.
    fence.SetEnabled(false);
    LevelFence::OnLevelFenceUpdateEvent.Raise();
    EXPECT_EQ(store.GetInt("LvlForFence"), 2);
}

TEST_F(LevelFenceTest, TooFewMarkersFailAtStart) {
    store.SetInt("LvlForFence", 3);
    // Three markers have indexes 0 to 2, but the stored position 3 needs a marker 3. The start
    // fails with one error before it sets the caption, which therefore stays empty.
    CreateFence(3);
    size_t errors = Debug::ErrorCount();
    // Drops earlier log lines so that the search below reads only those of this start.
    Debug::TakeLines();
    engine.RunFrame();
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    bool named = false;
    for (const std::string& line : Debug::TakeLines())
        named = named || line.find("marker 3 of 3") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(shown.caption, "");
}

}  // namespace
}  // namespace Pelotrix
