/*
 * Checks the life of the tutorial hints: an event shows a stage's overlay, the player's action
 * hides it, and a flag in the store keeps it from coming back. Open() builds a fresh scene for one
 * location while the store lives on, so opening twice acts as a restart and ClearStore() as a
 * first launch. Tests then raise the static game events and compare the overlays with the stored
 * flags. The table of stages supplies the events for the tests that walk through all of them.
 */
#include "shell/Tutorial.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Counter.h"
#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAButton.h"
#include "laboratory/TapIncome.h"
#include "nursery/CardSlot.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#if __has_include("nursery/IslandsController.h")
#include "nursery/IslandsController.h"
#endif
#if __has_include("mahjong/PlayerTile.h")
#include "mahjong/PlayerTile.h"
#endif

namespace Pelotrix {
namespace {

// Both arrays are indexed by the numeric value of TutorialStage, as are the overlays and the slots
// in Open(). A change in the order of the stages has to be made in all of them.
constexpr std::array kOverlayNames{"TapTutorial",   "DNABuyTutorial",  "IncubatorTutorial",
                                   "MergeTutorial", "LibraryTutorial", "MahjongTutorial"};
constexpr std::array kKeys{"tapTutor",   "dnaBuyTutor",  "incubatorTutor",
                           "mergeTutor", "libraryTutor", "mahjongTutor"};

// The events a stage listens to, raised as their senders raise them.
void MergeAvailable(Tutorial& tutorial) {
#if __has_include("nursery/IslandsController.h")
    (void)tutorial;
    IslandsController::OnMergeAvailable.Raise();
#else
    // Without the sender's header there is no event to raise, so the handler is called directly.
    // This path skips the subscription, so it reaches the Tutorial even when the component is
    // disabled.
    tutorial.IslandsControllerOnOnMergeAvailable();
#endif
}
void MergeMade(Tutorial& tutorial) {
#if __has_include("nursery/IslandsController.h")
    (void)tutorial;
    IslandsController::OnMergeMade.Raise();
#else
    tutorial.IslandsControllerOnOnMergeMade();
#endif
}
void TileTapped(Tutorial& tutorial) {
#if __has_include("mahjong/PlayerTile.h")
    (void)tutorial;
    PlayerTile::OnTileTapped.Raise();
#else
    tutorial.PlayerTileOnOnTileTapped();
#endif
}

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, [](Scene&) {});
        // Drains lines logged earlier, so a test that looks for a log entry finds only its own.
        Debug::TakeLines();
    }

    // A location with its Tutorial and all six overlays, hidden as a scene authors them.
    Tutorial& Open(Location location) {
        engine.LoadSceneNow(0);
        Scene& scene = engine.scene();
        Tutorial* tutorial = nullptr;
        {
            // Location and overlay slots are filled in within the creation step, so the Tutorial
            // is complete before the first frame runs.
            Scene::CreationStep step(scene);
            tutorial = &scene.CreateObject("Tutorial").AddComponent<Tutorial>();
            tutorial->location = location;
            std::array<Ref<GameObject>*, 6> slots{
                &tutorial->tapTutorial,           &tutorial->dnaBuyTutorial,  &tutorial->incubatorTutorial,
                &tutorial->mergeMonstersTutorial, &tutorial->libraryTutorial, &tutorial->mahjongTutorial};
            for (size_t i = 0; i < slots.size(); ++i) {
                // The array is overwritten at each call, so Shown() looks at the overlays of the
                // latest scene only.
                overlays[i] = &scene.CreateObject(kOverlayNames[i]);
                overlays[i]->SetActive(false);
                *slots[i] = overlays[i];
            }
        }
        // Stages that open with their location are on screen once this frame has run.
        engine.RunFrame();
        return *tutorial;
    }

    void ClearStore() {
        for (const std::string& key : store.Keys())
            store.DeleteKey(key);
    }
    bool Shown(TutorialStage stage) const { return overlays[static_cast<size_t>(stage)]->activeSelf(); }
    // Returns the raw stored text, which tests compare with an encoded boolean; this pins the
    // saved format as well as the value.
    std::string Stored(TutorialStage stage) const {
        return store.GetString(kKeys[static_cast<size_t>(stage)]);
    }

    // Nothing hands the store to the Tutorial: constructing it is enough for the flags to land
    // here. It is declared before the engine, so it is destroyed after it.
    Testing::FakeStore store;
    Engine engine;
    std::array<GameObject*, 6> overlays{};
};

struct StageCase {
    TutorialStage stage;
    Location location;  // where its event occurs
    bool shownAtStart;  // the location opens with this stage
    // Null where the stage is shown on opening and needs no event.
    std::function<void(Tutorial&)> start;
    std::function<void(Tutorial&)> finish;
};

// The 40 coins of the DNA stage lie above its limit of 25, so that event does start the hint.
const StageCase kStages[] = {
    {TutorialStage::TapTutorial, Location::Laboratory, true, nullptr,
     [](Tutorial&) { TapIncome::OnTapMaded.Raise(); }},
    {TutorialStage::DNABuyTutorial, Location::Laboratory, false,
     [](Tutorial&) { DNAMain::Counter::OnCoinsAmountChanged.Raise(40); },
     [](Tutorial&) { DNAButton::OnDNABought.Raise(DNAType::Agility); }},
    {TutorialStage::IncubatorTutorial, Location::Incubator, false,
     [](Tutorial&) { Incubator::Incubator::OnEggSpawned.Raise(); },
     [](Tutorial&) { Incubator::Incubator::OnIncubatorTapped.Raise(); }},
    {TutorialStage::MergeTutorial, Location::Nurseling, false, MergeAvailable, MergeMade},
    {TutorialStage::LibraryTutorial, Location::Library, true, nullptr,
     [](Tutorial&) { CardSlot::OnCardChoosed.Raise(); }},
    {TutorialStage::MahjongTutorial, Location::Mahjong, true, nullptr, TileTapped},
};

TEST_F(TutorialTest, EachStageIsShownOnItsEventAndFinishedForGoodOnItsAction) {
    for (const StageCase& c : kStages) {
        SCOPED_TRACE(kOverlayNames[static_cast<size_t>(c.stage)]);
        ClearStore();
        Tutorial& tutorial = Open(c.location);
        EXPECT_EQ(Shown(c.stage), c.shownAtStart);
        if (c.start)
            c.start(tutorial);
        EXPECT_TRUE(Shown(c.stage));
        EXPECT_FALSE(tutorial.IsDone(c.stage));
        // Showing a hint does not count as finishing it: the flag stays an encoded false until the
        // action.
        EXPECT_EQ(Stored(c.stage), Utils::EncodeBoxed(false));

        c.finish(tutorial);
        EXPECT_FALSE(Shown(c.stage));
        EXPECT_TRUE(tutorial.IsDone(c.stage));
        EXPECT_EQ(Stored(c.stage), Utils::EncodeBoxed(true));
        // Finishing does not move on to the next stage; Stage() still names the one just finished.
        EXPECT_EQ(tutorial.Stage(), c.stage);
        // No other stage was touched.
        for (int other = 0; other < Tutorial::kStageCount; ++other) {
            if (other != static_cast<int>(c.stage)) {
                EXPECT_EQ(Stored(static_cast<TutorialStage>(other)), Utils::EncodeBoxed(false))
                    << kKeys[other];
            }
        }

        // After a restart the situation comes again; the hint does not.
        Tutorial& again = Open(c.location);
        if (c.start)
            c.start(again);
        EXPECT_FALSE(Shown(c.stage));
        EXPECT_TRUE(Tutorial::IsStageDone(c.stage));
    }
}

// The limit is strict: 25 coins show nothing, 26 show the hint. The scene is the Nurseling, not
// the Laboratory of the stage table, so this hint is not bound to one location.
TEST_F(TutorialTest, OnlyCoinsAboveTwentyFiveStartTheDnaHint) {
    struct Case {
        int32_t coins;
        bool shown;
    };
    for (Case c : {Case{0, false}, Case{25, false}, Case{26, true}, Case{5000, true}, Case{-30, false}}) {
        SCOPED_TRACE(c.coins);
        ClearStore();
        Open(Location::Nurseling);
        DNAMain::Counter::OnCoinsAmountChanged.Raise(c.coins);
        EXPECT_EQ(Shown(TutorialStage::DNABuyTutorial), c.shown);
    }
}

// Buying DNA first sets the flag though no overlay was up. The 100 coins raised afterwards would
// otherwise start the hint.
TEST_F(TutorialTest, AFinishBeforeTheHintWasShownStillMarksItDone) {
    Open(Location::Laboratory);
    DNAButton::OnDNABought.Raise(DNAType::Atom);
    EXPECT_EQ(Stored(TutorialStage::DNABuyTutorial), Utils::EncodeBoxed(true));
    DNAMain::Counter::OnCoinsAmountChanged.Raise(100);
    EXPECT_FALSE(Shown(TutorialStage::DNABuyTutorial));
}

TEST_F(TutorialTest, AStartShowsTheOverlayAgainUntilTheStageIsDone) {
    Open(Location::Incubator);
    Incubator::Incubator::OnEggSpawned.Raise();
    // Index 2 is the incubator overlay. The second egg shows it again because a start is stopped
    // by the done flag, not by having been shown before.
    overlays[2]->SetActive(false);  // hidden by something else in the scene
    Incubator::Incubator::OnEggSpawned.Raise();
    EXPECT_TRUE(Shown(TutorialStage::IncubatorTutorial));
}

TEST_F(TutorialTest, AfterAllSixStagesNoOverlayIsEverSwitchedOn) {
    for (const char* key : kKeys)
        store.SetString(key, Utils::EncodeBoxed(true));
    for (Location location : {Location::Laboratory, Location::Incubator, Location::Nurseling,
                              Location::Library, Location::Mahjong}) {
        Tutorial& tutorial = Open(location);
        // Every start event is raised in every listed location, including those that belong
        // elsewhere.
        for (const StageCase& c : kStages) {
            if (c.start)
                c.start(tutorial);
        }
        for (size_t i = 0; i < overlays.size(); ++i)
            EXPECT_FALSE(overlays[i]->activeSelf()) << kOverlayNames[i];
    }
}

TEST_F(TutorialTest, ADisabledTutorialNeitherShowsNorFinishes) {
    Tutorial& tutorial = Open(Location::Laboratory);
    ASSERT_TRUE(Shown(TutorialStage::TapTutorial));
    // Disabling stops the reaction to events but leaves the overlay as it was, so the tap hint
    // stays visible and unfinished until the component is enabled again.
    tutorial.SetEnabled(false);
    TapIncome::OnTapMaded.Raise();
    DNAMain::Counter::OnCoinsAmountChanged.Raise(100);
    EXPECT_TRUE(Shown(TutorialStage::TapTutorial));
    EXPECT_FALSE(Shown(TutorialStage::DNABuyTutorial));
    EXPECT_EQ(Stored(TutorialStage::TapTutorial), Utils::EncodeBoxed(false));
    tutorial.SetEnabled(true);
    TapIncome::OnTapMaded.Raise();
    EXPECT_FALSE(Shown(TutorialStage::TapTutorial));
}

// Done is an end marker without an overlay or a key. Starting it, finishing it and asking for its
// key each throw rather than index past the last stage.
TEST_F(TutorialTest, TheStagePastTheLastIsOutOfRange) {
    Tutorial& tutorial = Open(Location::Nurseling);
    EXPECT_THROW(tutorial.StartTutorial(TutorialStage::Done), ArgumentOutOfRangeException);
    EXPECT_THROW(tutorial.FinishTutorial(TutorialStage::Done), ArgumentOutOfRangeException);
    EXPECT_THROW(Tutorial::KeyOf(TutorialStage::Done), ArgumentOutOfRangeException);
}

// A flag that cannot be decoded counts neither as open nor as done: its hint is not shown, the tap
// does not replace the text, and something is logged. The failure stays with that stage, so 30
// coins still start the DNA hint.
TEST_F(TutorialTest, AnUnreadableFlagLeavesItsStageAloneAndTheOthersWorking) {
    store.SetString("tapTutor", "not a stream");
    Open(Location::Laboratory);
    EXPECT_FALSE(Shown(TutorialStage::TapTutorial));
    TapIncome::OnTapMaded.Raise();
    EXPECT_EQ(store.GetString("tapTutor"), "not a stream");  // never overwritten
    EXPECT_FALSE(Debug::TakeLines().empty());
    DNAMain::Counter::OnCoinsAmountChanged.Raise(30);
    EXPECT_TRUE(Shown(TutorialStage::DNABuyTutorial));
}

TEST_F(TutorialTest, FinishingAStageIsAnnouncedOnce) {
    std::vector<TutorialStage> finished;
    // Declared after the vector it writes to, so the subscription ends before the vector is
    // destroyed.
    Subscription listen(Tutorial::OnStageFinished, [&](TutorialStage stage) { finished.push_back(stage); });
    Open(Location::Laboratory);
    TapIncome::OnTapMaded.Raise();
    TapIncome::OnTapMaded.Raise();
    // This stage was never shown, yet its finish is announced; the second tap above is not, since
    // its stage was already done.
    DNAButton::OnDNABought.Raise(DNAType::Love);
    EXPECT_EQ(finished, (std::vector{TutorialStage::TapTutorial, TutorialStage::DNABuyTutorial}));
}

}  // namespace
}  // namespace Pelotrix
