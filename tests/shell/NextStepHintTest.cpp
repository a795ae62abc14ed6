/*
 * Checks which navigation button pulses to point the player onwards, and when that pulse ends for
 * good. The choice itself is tested as a plain function over a table of progress values. The
 * fixture tests then start a whole engine for each location over one shared store, so a step
 * recorded as followed in one start is seen by the next. Each start creates a new registry, hint
 * and set of bouncers.
 */
#include "shell/NextStepHint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "shell/Tutorial.h"
#include "shell/UIBouncer.h"

namespace Pelotrix::UI {
namespace {

using Progress = NextStepHint::Progress;
// The steps are bit flags and are combined with |, so a single stored integer tells which of the
// three have been followed.
constexpr int32_t kLab = NextStepHint::LaboratoryStep;
constexpr int32_t kLibrary = NextStepHint::LibraryStep;
constexpr int32_t kMahjong = NextStepHint::MahjongStep;

TEST(NextStepHintChoice, TheFurthestStepDueOutsideTheCurrentLocationPulses) {
    struct Case {
        const char* what;
        // An empty initialiser leaves all flags false and no step followed, as on a fresh install.
        Progress progress;
        Location current;
        // No value means that no button pulses at all.
        std::optional<Location> want;
    };
    // incubatorStageDone, allIncubatorsFilled, libraryAvailable, canPlayMahjong, followed
    const Case cases[] = {
        {"fresh install", {}, Location::Laboratory, std::nullopt},
        {"egg tapped: back for more",
         {true, false, false, false, 0},
         Location::Incubator,
         Location::Laboratory},
        {"every incubator full: no use going back",
         {true, true, false, false, 0},
         Location::Incubator,
         std::nullopt},
        {"already went back once", {true, false, false, false, kLab}, Location::Nurseling, std::nullopt},
        {"cards unlocked before the trip back",
         {true, false, true, false, 0},
         Location::Nurseling,
         Location::Library},
        {"library followed, laboratory still due",
         {true, false, true, false, kLibrary},
         Location::Nurseling,
         Location::Laboratory},
        {"five cards chosen",
         {true, false, true, true, kLab | kLibrary},
         Location::Library,
         Location::Mahjong},
        {"mahjong first, whatever else is due",
         {true, false, true, true, 0},
         Location::Nurseling,
         Location::Mahjong},
        {"the current location never pulses",
         {false, false, true, false, 0},
         Location::Library,
         std::nullopt},
        {"all followed",
         {true, false, true, true, kLab | kLibrary | kMahjong},
         Location::Incubator,
         std::nullopt},
    };
    // In "library followed", the library is available but its bit is set, so the choice falls back
    // to the laboratory, whose bit is still clear. In "the current location never pulses", the
    // incubator stage is not done, so there is nothing to fall back to.
    for (const Case& c : cases)
        EXPECT_EQ(NextStepHint::Choose(c.progress, c.current), c.want) << c.what;
}

// The engine sits behind a pointer because Open replaces it, while the store lives on to carry
// progress between starts.
class NextStepHintTest : public ::testing::Test {
protected:
    // A fresh start of the game in `location`: the registry reads the store anew.
    NextStepHint& Open(Location location) {
        // Destroys the old engine before the new one is built, so the two never overlap. Hints and
        // bouncers from an earlier Open are gone from here on, and references to them must not be
        // used.
        engine.reset();
        engine = std::make_unique<Engine>();
        Prefs::Bind(&store);  // the same store for every start
        engine->RegisterScene(0, [](Scene&) {});
        engine->LoadSceneNow(0);
        Scene& scene = engine->scene();
        NextStepHint* hint = nullptr;
        {
            Scene::CreationStep step(scene);
            scene.CreateObject("DataSaver").AddComponent<DataSaver>();
            // A UIBouncer pulses by default, so it is switched off here. Any bouncing seen later
            // was started by the hint.
            auto pulse = [&](const char* name) {
                GameObject& button = scene.CreateObject(name);
                button.AddComponent<RectTransform>();
                auto& bouncer = button.AddComponent<UIBouncer>();
                bouncer.isBouncing = false;
                return &bouncer;
            };
            lab = pulse("LaboratoryButton");
            library = pulse("LibraryButton");
            mahjong = pulse("MahjongButton");
            hint = &scene.CreateObject("NextStepHint").AddComponent<NextStepHint>();
            hint->location = location;
            hint->laboratoryPulse = lab;
            hint->libraryPulse = library;
            hint->mahjongPulse = mahjong;
        }
        // The hint starts in this frame, so the caller receives it with its first choice already
        // made.
        engine->RunFrame();
        return *hint;
    }

    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
    UIBouncer* lab = nullptr;
    UIBouncer* library = nullptr;
    UIBouncer* mahjong = nullptr;
};

TEST_F(NextStepHintTest, ThePulseLastsUntilThePlayerGoesThereAndNeverReturns) {
    store.SetString("incubatorTutor", Utils::EncodeBoxed(true));
    NextStepHint& inIncubator = Open(Location::Incubator);
    EXPECT_EQ(inIncubator.Pulsing(), Location::Laboratory);
    EXPECT_TRUE(lab->IsBouncing());
    EXPECT_FALSE(library->IsBouncing());
    // Pulsing alone records nothing. The key is written only once the player arrives at the
    // location.
    EXPECT_FALSE(store.HasKey(NextStepHint::kKey));

    // Opening the laboratory is what marks its step as followed, and the current location does not
    // pulse either.
    NextStepHint& inLab = Open(Location::Laboratory);
    EXPECT_EQ(inLab.Pulsing(), std::nullopt);
    EXPECT_EQ(store.GetInt(NextStepHint::kKey), kLab);

    // The third start would point to the laboratory again if the step had not been stored. Open
    // has also renewed lab, so the next line checks the new bouncer.
    EXPECT_EQ(Open(Location::Nurseling).Pulsing(), std::nullopt);
    EXPECT_FALSE(lab->IsBouncing());
}

TEST_F(NextStepHintTest, ItFollowsTheRegistryWhileTheLocationIsOpen) {
    // Marks the trip to the laboratory as done in advance, so that only the library can come due.
    store.SetInt(NextStepHint::kKey, kLab);
    NextStepHint& hint = Open(Location::Nurseling);
    EXPECT_EQ(hint.Pulsing(), std::nullopt);
    // No frame runs between this call and the checks, so the hint has to react to the registry's
    // change itself.
    DataSaver::Instance()->MonsterClaimed();  // the library opens
    EXPECT_EQ(hint.Pulsing(), Location::Library);
    EXPECT_TRUE(library->IsBouncing());

    // Entering the library follows that step; choosing the fifth card there points on.
    store.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{5}));
    NextStepHint& inLibrary = Open(Location::Library);
    // The library's bit is added to the laboratory's bit that was stored at the top, not written
    // over it.
    EXPECT_EQ(store.GetInt(NextStepHint::kKey), kLab | kLibrary);
    EXPECT_EQ(inLibrary.Pulsing(), Location::Mahjong);
    EXPECT_TRUE(mahjong->IsBouncing());
}

TEST_F(NextStepHintTest, FinishingTheIncubatorStageStartsThePulseAtOnce) {
    NextStepHint& hint = Open(Location::Incubator);
    EXPECT_EQ(hint.Pulsing(), std::nullopt);
    // The flag is stored before the event is raised, because the hint looks at the progress again
    // while handling it.
    store.SetString("incubatorTutor", Utils::EncodeBoxed(true));
    Tutorial::OnStageFinished.Raise(TutorialStage::IncubatorTutorial);
    EXPECT_EQ(hint.Pulsing(), Location::Laboratory);
}

TEST_F(NextStepHintTest, AStoppedPulseLeavesTheButtonAtItsSize) {
    store.SetString("libraryAvailable", Utils::EncodeBoxed(true));
    NextStepHint& hint = Open(Location::Nurseling);
    ASSERT_TRUE(library->IsBouncing());
    engine->RunFrames(10);
    // Without this check the last expectation would also pass for a button that had never changed
    // its size.
    ASSERT_NE(library->transform().localScale.x, 1.0f);  // mid-pulse
    // Writing the key directly stands for following the step, so Refresh has to be called by hand.
    store.SetInt(NextStepHint::kKey, kLibrary);
    hint.Refresh();
    EXPECT_FALSE(library->IsBouncing());
    // Switching a UIBouncer off leaves the scale where it was, so the hint must restore the size
    // as well as stop the pulse.
    EXPECT_EQ(library->transform().localScale.x, 1.0f);
}

}  // namespace
}  // namespace Pelotrix::UI
