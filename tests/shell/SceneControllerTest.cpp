/*
 * Tests the navigation bar that appears in each location: which buttons are open, which one is
 * marked as current, what a click does and when an interstitial is requested. Session is one run
 * of the game, with the same bar built at build indices 0 to 5 and a further scene without a bar.
 * A test stores progress, creates a Session, opens an index and compares the bar with what it
 * expects. Progress has to be stored before Open, since the registry starts from the store.
 */
#include "shell/SceneController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {
namespace {

// Only the difference between the two matters: buttons start with the plate, and the controller
// gives the active texture to the current one.
constexpr TextureId kPlate = 41;
constexpr TextureId kActive = 42;

// One session of the game: every build index 0 to 5 is a location carrying the save registry and
// a bar of buttons "Nav1" .. "Nav5" (all authored interactable, so the controller alone
// decides their state).
class Session {
public:
    // Lies outside the indices that get a bar, so loading it unloads the current bar without
    // putting a new one in its place.
    static constexpr int kNoBar = 6;

    // The registered scene builders hold a pointer to this session, so it must stay at the same
    // address for as long as its engine can load scenes.
    explicit Session(Testing::FakeStore& store, bool withRegistry = true) : _withRegistry(withRegistry) {
        Prefs::Bind(&store);  // the same store for every run
        store.SetInt("vibration", 1);
        for (int index = 0; index <= 5; ++index)
            engine.RegisterScene(index, [this](Scene& scene) { Build(scene); });
        engine.RegisterScene(kNoBar, [](Scene& scene) { scene.CreateObject("Elsewhere"); });
    }

    // The frame after the load lets the new bar start. Dropping the haptics then leaves only those
    // caused by the test's own clicks.
    void Open(int index) {
        engine.LoadSceneNow(index);
        engine.RunFrame();
        Haptics::TakePlayed();
    }

    // Looks the button up by name each time, because a load replaces the bar and invalidates
    // references to its buttons.
    Button& ButtonOf(int index) {
        GameObject* object = engine.scene().FindActiveByName("Nav" + std::to_string(index));
        EXPECT_NE(object, nullptr) << index;
        return *object->GetComponent<Button>();
    }
    std::array<bool, 5> Interactable() {
        // Build index 1 goes to element 0, so the array reads in the order laboratory, incubator,
        // nursery, mahjong, library.
        std::array<bool, 5> states{};
        for (int index = 1; index <= 5; ++index)
            states[index - 1] = ButtonOf(index).interactable;
        return states;
    }
    // The build index whose button carries the active sprite; 0 for none.
    int Marked() {
        // Turns to -1 at a second marked button and stays there. No case expects -1, so two marks
        // cannot pass for one.
        int marked = 0;
        for (int index = 1; index <= 5; ++index) {
            if (ButtonOf(index).GetComponent<UiImage>()->texture == kActive)
                marked = marked == 0 ? index : -1;
        }
        return marked;
    }

    Engine engine;
    // Kept in the session rather than in the bar, so that it goes on counting across scene loads.
    int interstitials = 0;

private:
    // Runs on each load of indices 0 to 5 and builds the same objects every time. The controller
    // can tell its location only from the scene's build index.
    void Build(Scene& scene) {
        if (_withRegistry)
            scene.CreateObject("DataSaver").AddComponent<DataSaver>();
        scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
        GameObject& bar = scene.CreateObject("Bar");
        auto& controller = bar.AddComponent<SceneController>();
        controller.active = kActive;
        controller.showInterstitial = [this] { ++interstitials; };
        // Ordered by build index: element 0 is the laboratory at index 1 and element 4 the library
        // at index 5. Pointers to the controller's fields let the loop below assign each one as
        // its button is created.
        std::array<Ref<Button>*, 5> slots{&controller.laboratoryButton, &controller.incubatorButton,
                                          &controller.nurseryButton, &controller.mahjongButton,
                                          &controller.libraryButton};
        for (int index = 1; index <= 5; ++index) {
            GameObject& object = scene.CreateObject("Nav" + std::to_string(index), &bar.transform());
            object.AddComponent<RectTransform>();
            object.AddComponent<UiImage>().texture = kPlate;
            *slots[index - 1] = &object.AddComponent<Button>();
        }
    }

    bool _withRegistry;
};

class SceneControllerTest : public ::testing::Test {
protected:
    void Progress(int32_t chosenCards, bool libraryAvailable) {
        store.SetString("amountOfChosedCards", Utils::EncodeBoxed(chosenCards));
        store.SetString("libraryAvailable", Utils::EncodeBoxed(libraryAvailable));
    }

    Testing::FakeStore store;
};

using States = std::array<bool, 5>;  // laboratory, incubator, nursery, mahjong, library

TEST_F(SceneControllerTest, ButtonStatesFollowTheLocationAndTheRegistry) {
    struct Case {
        int current;
        int32_t chosenCards;
        bool library;
        States interactable;
        int marked;
    };
    // A button is closed when it belongs to the current location, when it is mahjong with fewer
    // than five cards, or when it is the library and that is locked. In the first row all three
    // apply: laboratory, mahjong and library are closed, and incubator and nursery remain.
    const std::vector<Case> cases{
        {1, 4, false, {false, true, true, false, false}, 1},
        {1, 5, true, {false, true, true, true, true}, 1},
        {2, 5, false, {true, false, true, true, false}, 2},
        {3, 0, true, {true, true, false, false, true}, 3},
        {4, 5, true, {true, true, true, false, true}, 4},
        {4, 3, false, {true, true, true, false, false}, 4},
        {5, 5, true, {true, true, true, true, false}, 5},
        {5, 3, true, {true, true, true, false, false}, 5},
        // A scene outside the five locations marks no button.
        {0, 5, true, {true, true, true, true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("current " + std::to_string(c.current) + ", cards " + std::to_string(c.chosenCards));
        Progress(c.chosenCards, c.library);
        // A new session for each row makes the registry start from the progress stored just above.
        Session run(store);
        run.Open(c.current);
        EXPECT_EQ(run.Interactable(), c.interactable);
        EXPECT_EQ(run.Marked(), c.marked);
    }
}

TEST_F(SceneControllerTest, ClicksLoadTheirLocationAfterASoftHaptic) {
    Progress(5, true);
    Session run(store);
    // With five cards and the library available, all buttons except the current one are open.
    // Target 3 is left out because it is the current location, which is tried separately below.
    for (int target : {1, 2, 4, 5}) {
        SCOPED_TRACE(target);
        run.Open(3);
        run.ButtonOf(target).OnPointerClick(PointerEventData{});
        EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
        EXPECT_EQ(run.engine.scene().buildIndex(), 3);  // the load takes effect at the end of the frame
        run.engine.RunFrame();
        EXPECT_EQ(run.engine.scene().buildIndex(), target);
    }
    // The current location's own button does nothing.
    run.Open(3);
    run.ButtonOf(3).OnPointerClick(PointerEventData{});
    // Runs the frame in which a requested load would take effect, so that staying at 3 shows none
    // was requested.
    run.engine.RunFrame();
    EXPECT_EQ(run.engine.scene().buildIndex(), 3);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
}

TEST_F(SceneControllerTest, CardChangesUpdateTheBarAtOnceButLeaveTheCurrentButton) {
    struct Case {
        int current;
        int32_t cardsBefore;
        bool choose;  // choose one more card, else give one back
        States after;
    };
    const std::vector<Case> cases{
        // The last missing card opens the mahjong button without waiting for a frame.
        {1, 4, true, {false, true, true, true, true}},
        {1, 5, false, {false, true, true, false, true}},
        // In the library its own button stays marked and disabled.
        {5, 4, true, {true, true, true, true, false}},
        // In the mahjong scene its own button stays disabled, the set complete or not.
        {4, 4, true, {true, true, true, false, true}},
        {4, 5, false, {true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("current " + std::to_string(c.current) + (c.choose ? ", choose" : ", give back"));
        Progress(c.cardsBefore, true);
        Session run(store);
        run.Open(c.current);
        DataSaver* registry = DataSaver::Instance();
        ASSERT_NE(registry, nullptr);
        // The old card count serves as the position of the new card: with 4 cards the next goes to
        // position 4. Giving one back takes the last, so 5 cards before means position 4 as well.
        if (c.choose)
            registry->SaveCard(MobType::Bizun, Stars::One, c.cardsBefore);
        else
            registry->RemoveSavedCard(DNAMain::Monster(MobType::Bizun, DNAType::Atom, Stars::One),
                                      c.cardsBefore - 1);
        // No frame has run since the card changed, so the bar must have updated from the
        // registry's event.
        EXPECT_EQ(run.Interactable(), c.after);
        EXPECT_EQ(run.Marked(), c.current);
    }
}

TEST_F(SceneControllerTest, EveryStartAsksForAnInterstitialReloadsIncluded) {
    Session run(store);
    run.Open(1);
    EXPECT_EQ(run.interstitials, 1);
    // Loading the index that is already open builds a new bar, and its start counts like any
    // other.
    run.Open(1);
    EXPECT_EQ(run.interstitials, 2);
    run.ButtonOf(2).OnPointerClick(PointerEventData{});
    run.engine.RunFrame();  // the load
    EXPECT_EQ(run.interstitials, 2);
    run.engine.RunFrame();  // the new bar's start
    EXPECT_EQ(run.interstitials, 3);
}

TEST_F(SceneControllerTest, WithoutTheRegistryMahjongAndLibraryStayClosed) {
    // The stored progress would open both buttons, so their staying closed comes from the absent
    // registry. The other buttons still follow the location.
    Progress(5, true);
    Session run(store, false);
    run.Open(2);
    EXPECT_EQ(run.Interactable(), (States{true, false, true, false, false}));
}

TEST_F(SceneControllerTest, AnUnloadedBarNoLongerListens) {
    Session run(store);
    // The event is shared by all bars and may have handlers already, so the test compares against
    // this count instead of expecting zero.
    size_t before = DataSaver::OnCardAmountChanged.HandlerCount();
    run.Open(1);
    EXPECT_EQ(DataSaver::OnCardAmountChanged.HandlerCount(), before + 2);
    // The event outlives the scene, so a handler left behind would be called for a bar that no
    // longer exists. The count must return to where it began.
    run.engine.LoadSceneNow(Session::kNoBar);
    EXPECT_EQ(DataSaver::OnCardAmountChanged.HandlerCount(), before);
    DataSaver::OnCardAmountChanged.Raise();     // reaches no destroyed bar
    ASSERT_NE(DataSaver::Instance(), nullptr);  // the registry itself survived the load
    // After the bare event above, a real card change goes the same way through the registry and
    // must not touch the old bar either.
    DataSaver::Instance()->SaveCard(MobType::Bizun, Stars::One, 0);
}

}  // namespace
}  // namespace Pelotrix
