#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/Egg.h"
#include "foundation/FakeStore.h"
#include "foundation/Monster.h"
#include "foundation/SavableValue.h"
#include "incubation/Incubator.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "shell/FirstRunHint.h"
#include "shell/NextStepHint.h"
#include "shell/TutorialPointer.h"

namespace Pelotrix::Content {
namespace {

// The game's own locations, as a new player walks through them.
class NewPlayerPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        AnalyticsService::SetSink(nullptr);
        Start();
    }
    // A fresh run of the game: the single instances read the store anew.
    void Start() {
        engine.reset();
        engine = std::make_unique<Engine>();
        Prefs::Bind(&store);  // the same store for every run
        AdMediation::Attach(*engine);
        RegisterScenes(*engine);
    }
    void TearDown() override { engine.reset(); }
    void Open(int location) {
        engine->LoadSceneNow(location);
        engine->RunFrames(3);
    }
    // Each case of a table starts as a new player.
    void ForgetEverything() {
        for (const std::string& key : store.Keys())
            store.DeleteKey(key);
    }
    // The name of what the first-run hint would point at now, "none" for nothing.
    std::string FirstRunTarget() const {
        auto* hint = engine->scene().FindObjectOfType<UI::FirstRunHint>();
        if (hint == nullptr)
            return "no first-run hint";
        GameObject* target = hint->Choose();
        return target != nullptr ? target->name : "none";
    }
    std::optional<Location> Pulsing() const {
        const auto* hint = engine->scene().FindObjectOfType<UI::NextStepHint>();
        return hint != nullptr ? hint->Pulsing() : std::nullopt;
    }

    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(NewPlayerPathTest, TheFirstMonsterInTheNurseryOpensTheLibraryAndPointsThere) {
    Open(1);
    DNAMain::DataTransferManager::instance()->SaveMonster(
        std::make_shared<DNAMain::Monster>(MobType::Armadil, DNAType::Atom, Stars::One));
    Open(3);
    EXPECT_TRUE(DataSaver::Instance()->LibraryAvailable());
    EXPECT_EQ(Pulsing(), Location::Library);
    GameObject* button = engine->scene().FindActiveByName("LibraryButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetComponent<Button>()->IsInteractable());

    // Going there follows the step for good and opens the card hint.
    Open(5);
    EXPECT_NE(store.GetInt(UI::NextStepHint::kKey) & UI::NextStepHint::LibraryStep, 0);
    EXPECT_EQ(Pulsing(), std::nullopt);
    GameObject* cards = engine->scene().FindActiveByName("LibraryTutorial");
    EXPECT_NE(cards, nullptr);
}

// Past the library's own pulse, the nursery sends the player back there while a card of an
// unlocked kind still fits into a slot (one card per kind), and on to the laboratory otherwise.
TEST_F(NewPlayerPathTest, TheNurseryLeadsBackToTheLibraryWhileACardWaitsForASlot) {
    struct Case {
        const char* what;
        int owlLevel, snakeLevel;  // stored star index, 3 for none
        int chosen;
        const char* want;
    };
    const Case cases[] = {
        {"a second kind unlocked, one chosen", 0, 0, 1, "LibraryButton"},
        {"a higher card of the one chosen kind", 1, 3, 1, "LaboratoryButton"},
        {"every unlocked kind chosen", 2, 0, 2, "LaboratoryButton"},
        {"no card unlocked", 3, 3, 0, "LaboratoryButton"},
        {"five chosen, more unlocked", 1, 1, 5, "LaboratoryButton"},
    };
    for (const Case& c : cases) {
        store.SetString("libraryAvailable", Utils::EncodeBoxed(true));
        store.SetString("incubatorTutor", Utils::EncodeBoxed(true));
        store.SetInt(UI::NextStepHint::kKey, UI::NextStepHint::LaboratoryStep |
                                                 UI::NextStepHint::LibraryStep |
                                                 UI::NextStepHint::MahjongStep);
        store.SetInt("Owl_monster", c.owlLevel);
        store.SetInt("Snake_monster", c.snakeLevel);
        store.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{c.chosen}));
        Start();
        Open(3);
        EXPECT_EQ(FirstRunTarget(), c.want) << c.what;
    }
}

// Past the DNA stage the laboratory offers Atom strands while fixed first eggs remain, each
// a new kind, and waits on the tap area until the balance pays for the dearer Atom; after
// them the kinds take turns.
TEST_F(NewPlayerPathTest, TheLaboratoryOffersTheStrandInTurnAndTheTapAreaUntilItIsPaidFor) {
    struct Case {
        const char* what;
        int firstEggs;
        int coins;
        const char* buy;  // a strand bought first, or null
        const char* want;
    };
    const Case cases[] = {
        {"first eggs remain, a cheaper strand affordable", 0, 30, nullptr, "TapArea"},
        {"first eggs remain, Atom affordable", 0, 45, nullptr, "DNAButton_Atom"},
        {"first eggs remain after another kind was bought", 4, 100, "DNAButton_Love", "DNAButton_Atom"},
        {"all first eggs made: the kind after the last", 5, 100, "DNAButton_Agility", "DNAButton_Strength"},
        {"all first eggs made: after Love comes Atom", 5, 100, "DNAButton_Love", "DNAButton_Atom"},
        {"all first eggs made: Atom in turn, not yet paid for", 5, 60, "DNAButton_Love", "TapArea"},
    };
    for (const Case& c : cases) {
        ForgetEverything();
        store.SetString("tapTutor", Utils::EncodeBoxed(true));
        store.SetString("dnaBuyTutor", Utils::EncodeBoxed(true));
        store.SetString("firstEggsCount", Utils::EncodeBoxed(int32_t{c.firstEggs}));
        store.SetString("coins_", Utils::EncodeBoxed(int32_t{c.coins}));
        Start();
        Open(1);
        if (c.buy != nullptr) {
            GameObject* button = engine->scene().FindActiveByName(c.buy);
            ASSERT_NE(button, nullptr) << c.what;
            button->GetComponent<Button>()->onClick.Invoke();
            engine->RunFrames(2);
        }
        EXPECT_EQ(FirstRunTarget(), c.want) << c.what;
    }
}

// A judged egg that could be upgraded shows its video offer first and the button that
// declines it later; the hint points at nothing behind the screen meanwhile.
TEST_F(NewPlayerPathTest, AnUpgradableEggLeadsToTheHatchWithoutTheVideo) {
    store.SetString("tapTutor", Utils::EncodeBoxed(true));
    store.SetString("dnaBuyTutor", Utils::EncodeBoxed(true));
    store.SetString(DNAMain::DataTransferManager::JudgedEggKey,
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One))));
    Start();
    Open(1);
    auto* hint = engine->scene().FindObjectOfType<UI::FirstRunHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(engine->scene().FindActiveByName("UpgradeButton"), nullptr) << "the egg screen is up";
    EXPECT_EQ(hint->Choose(), nullptr);
    engine->RunFor(4);
    GameObject* target = hint->Choose();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name, "HatchNoThanksButton");
}

// Past its own stage the library still offers each card a tap puts into a slot (unlocked, not
// chosen, of a kind no slot holds), then the way back to the laboratory.
TEST_F(NewPlayerPathTest, TheLibraryOffersAnUnlockedCardNotYetInASlot) {
    struct Case {
        const char* what;
        bool flowerUnlocked, flowerChosen, cactusTwoUnlocked;
        const char* want;
    };
    const Case cases[] = {
        {"a second kind's card waits", true, false, false, "Card_FlowerOne"},
        {"every unlocked card chosen", true, true, false, "LaboratoryButton"},
        {"a higher card of the kind in a slot is refused by the slots", false, false, true,
         "LaboratoryButton"},
    };
    for (const Case& c : cases) {
        ForgetEverything();
        store.SetString("libraryAvailable", Utils::EncodeBoxed(true));
        store.SetString("libraryTutor", Utils::EncodeBoxed(true));
        store.SetInt(UI::NextStepHint::kKey,
                     UI::NextStepHint::LaboratoryStep | UI::NextStepHint::LibraryStep);
        store.SetInt("Cactus_monster", c.cactusTwoUnlocked ? 1 : 0);
        store.SetInt("Flower_monster", c.flowerUnlocked ? 0 : 3);
        store.SetString("CactusOne_card", Utils::EncodeBoxed(true));
        store.SetString("CactusOne_cardChosed", Utils::EncodeBoxed(true));
        store.SetString("CactusTwo_card", Utils::EncodeBoxed(c.cactusTwoUnlocked));
        store.SetString("FlowerOne_card", Utils::EncodeBoxed(c.flowerUnlocked));
        store.SetString("FlowerOne_cardChosed", Utils::EncodeBoxed(c.flowerChosen));
        store.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{c.flowerChosen ? 2 : 1}));
        Start();
        Open(5);
        EXPECT_EQ(FirstRunTarget(), c.want) << c.what;
    }
}

// The incubator hint ends only with a tap on a counting egg. A first egg that ripened before
// the player came keeps it up; the hand then follows the tap to the egg screen's button.
TEST_F(NewPlayerPathTest, TheIncubatorHintFollowsARipeEggToItsScreen) {
    Open(1);
    DNAMain::DataTransferManager::instance()->SaveEgg(std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One)));
    Open(2);
    engine->RunFor(70);  // the 60 s countdown runs out untouched
    auto target = [this]() -> std::string {
        GameObject* overlay = engine->scene().FindActiveByName("IncubatorTutorial");
        if (overlay == nullptr)
            return "no overlay";
        const auto& targets = overlay->GetComponent<UI::TutorialPointer>()->targets;
        return targets.empty() || !targets[0] ? "" : targets[0]->name;
    };
    EXPECT_EQ(target(), "Incubator1");
    engine->scene().FindActiveByName("Incubator1")->GetComponent<Incubator::Incubator>()->OnPointerClick({});
    engine->RunFor(1);
    ASSERT_NE(engine->scene().FindActiveByName("CrackButton"), nullptr) << "the ripe egg's screen";
    EXPECT_EQ(target(), "CrackButton");
    // The screen gives its own instruction: the hand points at its button, with no band.
    EXPECT_EQ(engine->scene().FindActiveByName("IncubatorTutorialBand"), nullptr);
    EXPECT_NE(engine->scene().FindActiveByName("IncubatorTutorialHand"), nullptr);
    EXPECT_FALSE(Utils::SavableValue<bool>("incubatorTutor", false, false).Value())
        << "a ripe egg's tap does not end the hint";
}

// Past its own stage the incubator hint points at the quickest way to a ripe egg, not at the
// first egg counting down: a few taps finish an egg nearly ready; a repair lets a quicker egg
// count on; the video takes thirty minutes off every egg.
TEST_F(NewPlayerPathTest, TheIncubatorHintPointsAtTheQuickestWayToARipeEgg) {
    using Incubator::IncubatorStates;
    struct Held {
        int incubator;
        DNAMain::Rare rare;
        float seconds;
        IncubatorStates state;
    };
    struct Case {
        const char* what;
        std::vector<Held> eggs;
        std::vector<int> brokenEmpty;
        int32_t coins;
        bool video;
        const char* target;
    };
    using DNAMain::Rare;
    const std::vector<Case> cases = {
        {"a long egg and a broken incubator holding a short one: repair",
         {{1, Rare::Epic, 1800, IncubatorStates::Filled}, {2, Rare::Common, 60, IncubatorStates::Broken}},
         {},
         5000,
         true,
         "Incubator2"},
        {"the same without the coins, with a video for the repair",
         {{1, Rare::Epic, 1800, IncubatorStates::Filled}, {2, Rare::Common, 60, IncubatorStates::Broken}},
         {},
         0,
         true,
         "Incubator2"},
        {"the same with no way to pay for the repair",
         {{1, Rare::Epic, 1800, IncubatorStates::Filled}, {2, Rare::Common, 60, IncubatorStates::Broken}},
         {},
         0,
         false,
         "Incubator1"},
        {"a long egg alone with a video ready: the video",
         {{1, Rare::Epic, 1800, IncubatorStates::Filled}},
         {3},
         5000,
         true,
         "SpeedUpButton"},
        {"a long egg and one nearly ready: the one nearly ready",
         {{1, Rare::Epic, 1800, IncubatorStates::Filled}, {2, Rare::Common, 40, IncubatorStates::Filled}},
         {},
         0,
         true,
         "Incubator2"},
        {"a broken egg that would ripen after the counting one: the counting one",
         {{1, Rare::Common, 300, IncubatorStates::Filled}, {2, Rare::Epic, 1800, IncubatorStates::Broken}},
         {},
         5000,
         false,
         "Incubator1"},
        {"a long egg alone without a video: its taps",
         {{2, Rare::Epic, 1800, IncubatorStates::Filled}},
         {},
         5000,
         false,
         "Incubator2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetEverything();
        Start();
        auto* network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
        ASSERT_NE(network, nullptr);
        network->SetFill(c.video);
        // Past the stages up to the incubator's, the laboratory's pulse followed.
        for (const char* stage : {"tapTutor", "dnaBuyTutor", "incubatorTutor"})
            store.SetString(stage, Utils::EncodeBoxed(true));
        store.SetInt(UI::NextStepHint::kKey, UI::NextStepHint::LaboratoryStep);
        store.SetString("coins_", Utils::EncodeBoxed(c.coins));
        for (const Held& held : c.eggs) {
            std::string name = "Incubator" + std::to_string(held.incubator);
            store.SetString(
                name + "_egg",
                Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                    DNAMain::EggType::OwlEgg, held.rare,
                    std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
            store.SetString(name + "_timer", Utils::EncodeBoxed(held.seconds));
            store.SetString(name + "_state", Utils::EncodeStored(held.state));
        }
        for (int i : c.brokenEmpty)
            store.SetString("Incubator" + std::to_string(i) + "_state",
                            Utils::EncodeStored(IncubatorStates::Broken));
        Open(2);
        engine->RunFor(0.5);  // an ad loads; no countdown ends
        EXPECT_EQ(FirstRunTarget(), c.target);
    }
}

}  // namespace
}  // namespace Pelotrix::Content
