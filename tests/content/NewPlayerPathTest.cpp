#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/Egg.h"
#include "foundation/FakeStore.h"
#include "foundation/Monster.h"
#include "foundation/SavableValue.h"
#include "incubation/Incubator.h"
#include "platform/ads/AdMediation.h"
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
        Haptics::SetBackend(nullptr);
        AnalyticsService::SetSink(nullptr);
        Start();
    }
    // A fresh run of the game: the single instances read the store anew.
    void Start() {
        engine.reset();
        AdMediation::SetNetwork(nullptr);
        engine = std::make_unique<Engine>();
        AdMediation::Attach(*engine);
        RegisterScenes(*engine);
    }
    void TearDown() override {
        engine.reset();
        AdMediation::SetNetwork(nullptr);
    }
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
    EXPECT_FALSE(Utils::SavableValue<bool>("incubatorTutor", false, false).Value())
        << "a ripe egg's tap does not end the hint";
}

}  // namespace
}  // namespace Pelotrix::Content
