/*
 * Loads the registered scenes in an engine over a fake store and checks the navigation bar inside
 * them: which button is lit, where a click leads and where the bar sits on the screen. A test that
 * needs progress writes it to the store first, then Open loads a location by build index and runs
 * a frame, and Click calls the handlers and runs another. Store and engine are made anew for each
 * test, but the safe area is static and has to be put back.
 */
#include "content/NavigationBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/MainCanvas.h"
#include "shell/SceneController.h"

namespace Pelotrix::Content {
namespace {

// Order matters: the button at position i belongs to build index i + 1, so "NurseryButton" at
// position 2 stands for location 3.
const std::vector<std::string> kBarButtons{"LaboratoryButton", "IncubatorButton", "NurseryButton",
                                           "MahjongButton", "LibraryButton"};

class NavigationBarTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterScenes(engine); }
    // The safe area outlives the fixture, so a test that narrows it would otherwise change the
    // layout seen by the tests after it.
    void TearDown() override { Screen::SetSafeArea(Rect{}); }

    // Call this before Open, so that the scene finds the progress already in the store when it
    // starts.
    void Progress(int32_t chosenCards, bool libraryAvailable) {
        store.SetString("amountOfChosedCards", Utils::EncodeBoxed(chosenCards));
        store.SetString("libraryAvailable", Utils::EncodeBoxed(libraryAvailable));
    }
    void Open(int index) {
        engine.LoadSceneNow(index);
        engine.RunFrame();
    }
    // Returns null for a hidden object as well as for a missing one, because the search covers
    // active objects.
    GameObject* Named(const std::string& name) { return engine.scene().FindActiveByName(name); }
    // As pointer dispatch delivers a click: to every component of the object.
    void Click(const std::string& name) {
        GameObject* object = Named(name);
        // A failed ASSERT returns from Click alone; the calling test carries on with its next
        // line.
        ASSERT_NE(object, nullptr) << name;
        // The handlers are called directly with no hit test, so a button covered by something else
        // would still get this click.
        for (size_t i = 0; i < object->componentCount(); ++i)
            object->componentAt(i).OnPointerClick(PointerEventData{});
        engine.RunFrame();
    }

    // Declared before the engine, so it is built first and destroyed last and outlives whatever
    // the engine holds.
    Testing::FakeStore store;
    Engine engine;
};

TEST_F(NavigationBarTest, BuildIndicesOfTheLocations) {
    struct Case {
        Location location;
        int index;
    };
    for (Case c : std::vector<Case>{{Location::Laboratory, 1},
                                    {Location::Incubator, 2},
                                    {Location::Nurseling, 3},
                                    {Location::Mahjong, 4},
                                    {Location::Library, 5}})
        EXPECT_EQ(BuildIndexOf(c.location), c.index);
    try {
        BuildIndexOf(static_cast<Location>(9));
        // Reached when the call returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "location");
    }
}

TEST_F(NavigationBarTest, EveryLocationCarriesTheBarAndItsMainScreen) {
    struct Case {
        int index;
        Location location;
    };
    const std::vector<Case> cases{{1, Location::Laboratory},
                                  {2, Location::Incubator},
                                  {3, Location::Nurseling},
                                  {4, Location::Mahjong},
                                  {5, Location::Library}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Open(c.index);
        Scene& scene = engine.scene();
        auto* screen = scene.FindObjectOfType<MainCanvas>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Location(), c.location);
        for (const char* name : {"CoinsText", "LibraryPopup", "LibraryPopupGo", "LibraryPopupClose"})
            EXPECT_NE(Named(name), nullptr) << name;
        for (const char* name : {"IncubatorsFull", "IncubatorError"}) {
            // Looked up by prefix because these objects are inactive, and Named would return null
            // for them.
            std::vector<GameObject*> found = scene.FindByPrefix(name);
            ASSERT_FALSE(found.empty()) << name;
            EXPECT_FALSE(found.front()->activeSelf()) << name;  // notices start hidden
        }
        auto* controller = scene.FindObjectOfType<SceneController>();
        ASSERT_NE(controller, nullptr);
        // Without this check, buttons that have no texture could match an unset active texture in
        // the loop below.
        EXPECT_NE(controller->active, kNoTexture);
        for (size_t i = 0; i < kBarButtons.size(); ++i) {
            SCOPED_TRACE(kBarButtons[i]);
            GameObject* object = Named(kBarButtons[i]);
            ASSERT_NE(object, nullptr);
            bool current = static_cast<int>(i) + 1 == c.index;
            // Checks both directions: the button of this location wears the active texture and the
            // other four do not. With c.index 3, the match must come at i = 2 alone.
            EXPECT_EQ(object->GetComponent<UiImage>()->texture == controller->active, current);
            // The other buttons are left out because their state depends on progress; Mahjong, for
            // one, is disabled with two chosen cards.
            if (current) {
                EXPECT_FALSE(object->GetComponent<Button>()->interactable);
            }
        }
    }
}

TEST_F(NavigationBarTest, TheBarTakesThePlayerThroughAllFiveLocations) {
    // Five chosen cards and an available library keep the whole route open; with two cards the
    // Mahjong click would not leave the location.
    Progress(5, true);
    Open(1);
    for (auto [button, index] : std::vector<std::pair<std::string, int>>{{"IncubatorButton", 2},
                                                                         {"NurseryButton", 3},
                                                                         {"MahjongButton", 4},
                                                                         {"LibraryButton", 5},
                                                                         {"LaboratoryButton", 1}}) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_EQ(engine.scene().buildIndex(), index);
        engine.RunFrame();
    }
}

TEST_F(NavigationBarTest, ClosedMahjongInvitesToTheLibraryInPlaceholderLocations) {
    Progress(2, true);
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        Open(index);
        EXPECT_FALSE(Named("MahjongButton")->GetComponent<Button>()->interactable);
        Click("MahjongButton");
        EXPECT_EQ(engine.scene().buildIndex(), index);
        // The popup object is active even before it is shown, so its visibility has to be read
        // from the group and not from whether Named finds it.
        auto* group = Named("LibraryPopup")->GetComponent<CanvasGroup>();
        EXPECT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksRaycasts);
    }
    // Uses the popup left open in location 3 by the last pass of the loop.
    Click("LibraryPopupGo");
    EXPECT_EQ(engine.scene().buildIndex(), 5);
}

TEST_F(NavigationBarTest, TheBarSitsAtTheBottomOfTheSafeArea) {
    // Leaves 60 pixels free at the top and 90 at the bottom, with y growing downwards: on a screen
    // 1920 high the area runs from 60 to 1830.
    Rect safe{0, 60, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()) - 60 - 90};
    Screen::SetSafeArea(safe);
    Open(2);
    Rect bar = Named("NavigationBar")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(bar.YMax(), safe.YMax(), 1.0f);
    for (const std::string& name : kBarButtons) {
        Rect button = Named(name)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(button.x, 0) << name;
        EXPECT_LE(button.XMax(), static_cast<float>(Screen::width())) << name;
        EXPECT_LE(button.YMax(), safe.YMax() + 0.5f) << name;
        EXPECT_GE(button.y, bar.y - 0.5f) << name;
    }
}

TEST_F(NavigationBarTest, TheLoadingScreenLeavesWhenItsIntroEnds) {
    Open(0);
    Ref<SkeletonAnimation> intro = engine.scene().FindObjectOfType<SkeletonAnimation>();
    ASSERT_TRUE(intro);
    float lastProgress = 0;
    // The limit of 600 frames turns a screen that never leaves into a failure instead of a hang.
    // The build index is tested before the intro is touched again, so it is not used once scene 0
    // has gone.
    for (int frame = 0; frame < 600 && engine.scene().buildIndex() == 0; ++frame) {
        ASSERT_TRUE(intro->isPlaying());
        // Read before the frame runs, so after the loop it holds the last progress seen while
        // scene 0 was still loaded.
        lastProgress = intro->normalizedTime();
        engine.RunFrame();
    }
    EXPECT_EQ(engine.scene().buildIndex(), 1);
    EXPECT_GT(lastProgress, 0.97f);  // left on the intro's last frame, not before
}

}  // namespace
}  // namespace Pelotrix::Content
