/*
 * Plays the incubation location in a running Engine, with a fake store for the saves and a
 * scripted network for the ads. A test usually writes eggs, timers or coins into the store, opens
 * the location so that the incubators pick them up, then taps objects found by name and reads back
 * states, labels and saved values. Time moves only when the test runs frames, and a shown video
 * ends when the test ends it, with or without its reward. Services such as the crash scheduler and
 * the egg hand-over outlive scene loads, which lets a test prepare something in one scene and see
 * it in the next.
 */
#include "content/Incubation.h"
#include "content/art/EggModel.h"
#include "content/art/MonsterModel.h"

#include "content/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/CrashIncubators.h"
#include "incubation/Incubator.h"
#include "monetization/AdsManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content {
namespace {

using Incubator::IncubatorStates;

// Scene 1 holds only the persistent services and stands for any other place in the game, scene 2
// adds the incubation location to them, and scene 3 is an empty landing place for the hatched
// monster.
class IncubationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetInt("vibration", 1);
        engine = std::make_unique<Engine>();
        network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
        AdMediation::Attach(*engine);
        engine->RegisterScene(1, AddPersistentServices);
        engine->RegisterScene(2, [](Scene& scene) {
            AddPersistentServices(scene);
            BuildIncubation(scene);
        });
        engine->RegisterScene(3, [](Scene&) {});
        // Taking the lines and the haptics empties their records, so nothing left by an earlier
        // test is counted in this one.
        Debug::TakeLines();
        Haptics::TakePlayed();
    }
    void TearDown() override { engine.reset(); }
    // The frame belongs to opening: the location does its first work in it. A test that must slip
    // something in between loads the scene by hand instead.
    void Open() {
        engine->LoadSceneNow(2);
        engine->RunFrame();
    }
    // Every ad load fills from now on; runs until the ads manager has a rewarded video.
    void FillAds() {
        // The frame limit turns a video that never loads into a failed check instead of an endless
        // loop. The loop watches the mediation layer, while the check after it asks the ads
        // manager, which the buttons depend on.
        network->SetFill(true);
        for (int i = 0; i < 600 && !AdMediation::IsRewardedAdReady(Ads::AdsManager::Instance()->rewardedAd);
             ++i)
            engine->RunFrame();
        ASSERT_TRUE(Ads::AdsManager::Instance()->IsRewardedReady());
    }
    // Writes only to the store, so it must come before Open to have an effect. The monster inside
    // is the same Owl whatever the rarity.
    void PutEgg(int incubator, DNAMain::Rare rare, float seconds) {
        std::string name = "Incubator" + std::to_string(incubator);
        store.SetString(name + "_egg",
                        Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                            DNAMain::EggType::OwlEgg, rare,
                            std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
        store.SetString(name + "_timer", Utils::EncodeBoxed(seconds));
    }
    // Find passes over inactive objects, so false means either switched off or absent; a test that
    // must tell the two apart also searches by prefix.
    bool Active(const std::string& name) { return GameObject::Find(name) != nullptr; }
    // Incubators are numbered from 1. The object is looked up on each call, so no reference is
    // carried over a scene load.
    Incubator::Incubator& Inc(int i) {
        return *GameObject::Find("Incubator" + std::to_string(i))->GetComponent<Incubator::Incubator>();
    }
    std::string TextOf(const std::string& name) { return GameObject::Find(name)->GetComponent<Text>()->text; }
    // Fires the button's event directly instead of sending a pointer through the screen, so
    // whether a player could press it has to be checked separately through interactable or
    // blocksRaycasts.
    void Click(const std::string& name) { GameObject::Find(name)->GetComponent<Button>()->onClick.Invoke(); }

    // Declared ahead of the engine so that it is destroyed after it.
    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
    ScriptedAdNetwork* network = nullptr;
};

TEST_F(IncubationSceneTest, TheLocationCarriesItsNamedObjects) {
    Open();
    for (const char* name :
         {"Incubator1", "Incubator2", "Incubator3", "Incubator4", "Incubator1Text", "Incubator2Text",
          "Incubator3Text", "Incubator4Text", "CoinsText", "SpeedUpButton"})
        EXPECT_TRUE(Active(name)) << name;
    // Closed popup and quiet notices at a first start.
    for (const char* name : {"FixPopup", "FixBuyButton", "FixRewardButton", "FixCloseButton",
                             "IncubatorError", "IncubatorsFull"})
        EXPECT_FALSE(Active(name)) << name;
    // The search by prefix also finds inactive objects, which proves that these exist and are
    // merely switched off.
    for (const char* name : {"FixPopup", "IncubatorError", "IncubatorsFull"})
        EXPECT_EQ(engine->scene().FindByPrefix(name).empty(), false) << name;
    EXPECT_EQ(TextOf("CoinsText"), "0");
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
}

TEST_F(IncubationSceneTest, AHandedOverEggCountsDownAndTapsShortenIt) {
    engine->LoadSceneNow(2);
    // The egg is handed over after the load but before the first frame, so the location finds it
    // waiting when it starts up.
    DNAMain::DataTransferManager::instance()->SaveEgg(std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One)));
    engine->RunFrame();
    engine->RunFor(2.1);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
    EXPECT_EQ(TextOf("Incubator1Text"), "00:00:57");
    EXPECT_TRUE(Active("Incubator1Egg"));
    EXPECT_EQ(TextOf("Incubator1EggLabel"), "Common");
    // A tap on a running countdown takes ten seconds off at once: 57 becomes 47 with no frame run
    // in between.
    Inc(1).OnPointerClick({});
    EXPECT_EQ(TextOf("Incubator1Text"), "00:00:47");
    EXPECT_FALSE(engine->scene().FindByPrefix("TimeLabel").empty());
}

TEST_F(IncubationSceneTest, EachHeldEggShowsItsOwnPortraitWithItsRarityBeneath) {
    struct Case {
        DNAMain::EggType type;
        DNAMain::Rare rare;
        MobType monster;
        const char* rarity;
    };
    const Case cases[] = {
        {DNAMain::EggType::OwlEgg, DNAMain::Rare::Common, MobType::Owl, "Common"},
        {DNAMain::EggType::WolfEgg, DNAMain::Rare::Epic, MobType::Wolf, "Epic"},
        {DNAMain::EggType::SnakeEgg, DNAMain::Rare::Legendary, MobType::Snake, "Legendary"}};
    for (int i = 0; i < 3; ++i) {
        std::string name = "Incubator" + std::to_string(i + 1);
        store.SetString(
            name + "_egg",
            Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                cases[i].type, cases[i].rare,
                std::make_shared<DNAMain::Monster>(cases[i].monster, DNAType::Love, Stars::One))));
        // Ten minutes keep all three eggs counting well past the two seconds played below, so none
        // turns ready.
        store.SetString(name + "_timer", Utils::EncodeBoxed(600.0f));
    }
    Open();
    engine->RunFor(2);
    for (int i = 0; i < 3; ++i) {
        std::string name = "Incubator" + std::to_string(i + 1);
        ASSERT_TRUE(Active(name + "Egg")) << name;
        const UiImage* egg = GameObject::Find(name + "Egg")->GetComponent<UiImage>();
        EXPECT_EQ(egg->texture, Art::EggPortrait(cases[i].type)) << name;
        EXPECT_EQ(egg->color, Color::White()) << name << ": the portrait is shown in its own colours";
        EXPECT_EQ(TextOf(name + "EggLabel"), cases[i].rarity) << name;
    }
    EXPECT_FALSE(Active("Incubator4Egg"));
}

TEST_F(IncubationSceneTest, ACrashShowsTheMarkerAndTheRepairPopupFixesForCoins) {
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{1500}));
    Open();
    EXPECT_EQ(TextOf("CoinsText"), "1500");
    // With no egg anywhere, the crash falls on the first incubator, and its state and labels
    // change without another frame.
    CrashIncubators::Instance()->DestroyIncubator();
    EXPECT_TRUE(Active("IncubatorError"));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_EQ(TextOf("Incubator1Text"), "Broken");
    // The broken incubator carries its own mark; the others none.
    EXPECT_TRUE(Active("Incubator1Broken"));
    EXPECT_FALSE(Active("Incubator2Broken"));

    Inc(1).OnPointerClick({});
    ASSERT_TRUE(Active("FixPopup"));
    EXPECT_EQ(TextOf("FixCost"), "1000");
    EXPECT_TRUE(GameObject::Find("FixBuyButton")->GetComponent<Button>()->interactable);
    // The repair costs 1000 of the 1500 coins. The 500 left are checked both on the label and in
    // the store, so a payment that is shown but not saved fails.
    Click("FixBuyButton");
    EXPECT_FALSE(Active("FixPopup"));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_EQ(TextOf("CoinsText"), "500");
    EXPECT_EQ(Utils::DecodeStored<int32_t>(store.GetString("coins_"), "coins_"), 500);
    EXPECT_FALSE(Active("IncubatorError"));
    EXPECT_FALSE(Active("Incubator1Broken"));
}

TEST_F(IncubationSceneTest, TheFullNoticeShowsWhenTheLocationOpensWithEveryIncubatorFilled) {
    struct Case {
        const char* name;
        int32_t filled;
        bool eggArrives;
        bool shown;
    };
    // The third case starts with three eggs and a fourth waiting in the hand-over, so the count
    // reaches four only while the location opens, and the notice must already take that into
    // account.
    for (Case c : {Case{"four filled", 4, false, true}, Case{"three filled", 3, false, false},
                   Case{"the fourth egg arrives", 3, true, true}}) {
        // The number of filled incubators is saved apart from the eggs, so both have to be written
        // to agree.
        store.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(c.filled));
        for (int i = 1; i <= c.filled; ++i)
            PutEgg(i, DNAMain::Rare::Epic, 3000);
        // Passing through scene 1 brings the services up first, so the hand-over exists before the
        // incubators do and can already hold the arriving egg.
        engine->LoadSceneNow(1);
        engine->RunFrame();
        if (c.eggArrives)
            DNAMain::DataTransferManager::instance()->SaveEgg(std::make_shared<DNAMain::Egg>(
                DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
                std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One)));
        Open();
        EXPECT_EQ(Active("IncubatorsFull"), c.shown) << c.name;
        // The notice takes the hint's place: one of them at a time.
        engine->RunFrame();
        EXPECT_EQ(GameObject::Find("IncubationHint")->GetComponent<CanvasGroup>()->alpha,
                  c.shown ? 0.0f : 1.0f)
            << c.name;
        engine->LoadSceneNow(1);
        for (GameObject* root : engine->scene().RootObjects())
            Object::DestroyImmediate(root);  // the services survive loads; start afresh
        // All four keys are cleared, not just the ones this case wrote, because the arriving egg
        // may have been saved under the fourth. The count needs no clearing, as the next case
        // overwrites it.
        for (int i = 1; i <= 4; ++i)
            store.DeleteKey("Incubator" + std::to_string(i) + "_egg");
    }
}

TEST_F(IncubationSceneTest, APendingCrashShowsTheMarkerOnOpening) {
    engine->LoadSceneNow(1);
    engine->RunFrame();
    // No incubators exist in this scene, so the crash stays pending until the location opens and
    // applies it.
    CrashIncubators::Instance()->DestroyIncubator();
    Open();
    EXPECT_TRUE(Active("IncubatorError"));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_TRUE(Active("Incubator1Broken"));
}

TEST_F(IncubationSceneTest, AVideoRepairsOnlyWhenTheAdsManagerReportsTheReward) {
    Open();
    FillAds();
    CrashIncubators::Instance()->DestroyIncubator();
    Inc(1).OnPointerClick({});
    engine->RunFrame();
    ASSERT_TRUE(Active("FixRewardButton"));
    EXPECT_FALSE(GameObject::Find("FixBuyButton")->GetComponent<Button>()->interactable);  // no coins

    Click("FixRewardButton");
    ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded);
    // Neither the click nor the time spent watching repairs anything; only the reward reported at
    // the end does, and then at once, without another frame.
    engine->RunFor(5);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Empty);
    EXPECT_FALSE(Active("FixPopup"));
    EXPECT_FALSE(Active("IncubatorError"));
    // The video is the whole price: no coins are taken.
    EXPECT_EQ(Utils::DecodeStored<int32_t>(store.GetString("coins_"), "coins_"), 0);
}

TEST_F(IncubationSceneTest, TheSpeedUpVideoShortensTheCountdownOnlyWithItsReward) {
    PutEgg(1, DNAMain::Rare::Epic, 3000);
    Open();
    FillAds();
    float left = Inc(1).timer()->RemainingSeconds();
    // The round without a reward comes first and must leave the countdown alone; the second takes
    // off 1800 seconds, so about 3000 becomes about 1200. The tolerance covers the frames that
    // pass while the next video loads.
    for (bool withReward : {false, true}) {
        // Showing a video uses it up, so each round waits for a new one.
        FillAds();
        Click("SpeedUpButton");
        ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded);
        ASSERT_TRUE(network->EndShownAd(withReward));
        float expected = withReward ? left - 1800 : left;
        EXPECT_NEAR(Inc(1).timer()->RemainingSeconds(), expected, 1.5f) << withReward;
        left = Inc(1).timer()->RemainingSeconds();
    }
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Filled);
}

TEST_F(IncubationSceneTest, AClosedRepairPopupTakesNoShareOfTheSpeedUpReward) {
    PutEgg(2, DNAMain::Rare::Epic, 3000);
    Open();
    CrashIncubators::Instance()->DestroyIncubator();
    Inc(1).OnPointerClick({});
    engine->RunFrame();
    // This leaves a repair asked for but not given. Closing the popup must drop that wish, or the
    // next reward from any button would repair the incubator.
    Click("FixRewardButton");  // no video loaded yet
    ASSERT_FALSE(network->adOnScreen().has_value());
    Click("FixCloseButton");

    FillAds();
    Click("SpeedUpButton");
    ASSERT_TRUE(network->EndShownAd(true));
    // From 3000 seconds the full 1800 leave about 1200, so a value under 1300 shows that the
    // reward went to the countdown, while incubator 1 stays broken.
    EXPECT_LT(Inc(2).timer()->RemainingSeconds(), 1300);
    EXPECT_EQ(Inc(1).State(), IncubatorStates::Broken);
    EXPECT_TRUE(Active("IncubatorError"));
}

TEST_F(IncubationSceneTest, TapsPlayTheSoftHapticOnlyWithVibrationOn) {
    for (auto [setting, played] : {std::pair{1, 1u}, std::pair{0, 0u}}) {
        store.SetInt("vibration", setting);
        Open();
        // Clears whatever opening the location may have played, so only the tap is counted.
        Haptics::TakePlayed();
        Inc(1).OnPointerClick({});
        EXPECT_EQ(Haptics::TakePlayed().size(), played) << setting;
    }
}

TEST_F(IncubationSceneTest, AReadyEggOpensTheHatchScreenWhoseCrackRevealsTheMonsterForTheNursery) {
    store.SetString("Incubator2_egg",
                    Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                        DNAMain::EggType::OwlEgg, DNAMain::Rare::Epic,
                        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Love, Stars::One))));
    // With no time left the egg is ready as soon as the location opens.
    store.SetString("Incubator2_timer", Utils::EncodeBoxed(0.0f));
    Open();
    ASSERT_FALSE(Active("EggTitle"));
    ASSERT_FALSE(Active("EggVisual"));
    ASSERT_EQ(Inc(2).State(), IncubatorStates::Ready);
    // Scene 3 registers no services, so reading this pointer after the hatch relies on the
    // hand-over surviving the load.
    auto* handOver = DNAMain::DataTransferManager::instance();
    auto* panels = GameObject::Find("IncubationSafeArea")->GetComponent<CanvasGroup>();

    // The tap opens the screen in this scene: nothing is handed over yet.
    Inc(2).OnPointerClick({});
    engine->RunFor(1.5);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 2);
    EXPECT_FALSE(handOver->HasSavedMonster());
    EXPECT_EQ(Inc(2).State(), IncubatorStates::Empty);
    ASSERT_TRUE(Active("EggVisual"));
    ASSERT_TRUE(Active("CrackButton") && Active("HatchButton"));
    // Both buttons are active from the start; which of them takes taps is decided by
    // blocksRaycasts, so being active alone says nothing about the current step.
    auto* crackGroup = GameObject::Find("CrackButton")->GetComponent<CanvasGroup>();
    auto* hatchGroup = GameObject::Find("HatchButton")->GetComponent<CanvasGroup>();
    EXPECT_EQ(TextOf("EggTitle"), "Epic Owl");
    EXPECT_TRUE(crackGroup->blocksRaycasts);
    EXPECT_FALSE(hatchGroup->blocksRaycasts);
    EXPECT_FALSE(panels->blocksRaycasts);  // the incubators take no taps behind the screen
    EXPECT_EQ(panels->alpha, 0);
    EXPECT_FALSE(Active("IncubationBackground"));

    // Cracking shows the monster and then the hatch button, which takes the monster on.
    Click("CrackButton");
    // The search includes inactive objects because the monster is placed by the click itself,
    // before the crack animation has run.
    auto models = GameObject::Find("EggVisual")->GetComponentsInChildren<Art::MonsterModel>(true);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->type, MobType::Owl);
    engine->RunFor(3.5);
    EXPECT_FALSE(Active("egg"));  // the whole shell is gone, the broken one shows
    EXPECT_TRUE(Active("eggCut"));
    EXPECT_TRUE(hatchGroup->blocksRaycasts);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 2);
    Click("HatchButton");
    engine->RunFor(1);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 3);
    ASSERT_TRUE(handOver->HasSavedMonster());
    EXPECT_EQ(handOver->GetSavedMonster()->Type(), MobType::Owl);
}

// However soon after the screen opens the crack is tapped, it breaks this egg's own shell and
// brings out its monster; the intro dresses the shell a few frames in.
TEST_F(IncubationSceneTest, ACrackTappedAtAnyMomentBreaksThisEggOnItsMonster) {
    // Zero cracks in the same frame as the opening tap, the small counts fall around the moment
    // the shell is dressed, and 30 lies well after it.
    for (int frames : {0, 1, 3, 5, 8, 30}) {
        SCOPED_TRACE("crack after " + std::to_string(frames) + " frames");
        store.SetString(
            "Incubator1_egg",
            Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                DNAMain::EggType::WolfEgg, DNAMain::Rare::Epic,
                std::make_shared<DNAMain::Monster>(MobType::Wolf, DNAType::Strength, Stars::One))));
        store.SetString("Incubator1_timer", Utils::EncodeBoxed(0.0f));
        Open();
        ASSERT_EQ(Inc(1).State(), IncubatorStates::Ready);
        // The screen is still inactive before the tap, so it is reached by prefix, as Find would
        // miss it.
        std::vector<GameObject*> screens = engine->scene().FindByPrefix("EggVisual");
        ASSERT_FALSE(screens.empty());
        auto* rig = screens[0]->GetComponentInChildren<EggRig>(true);
        ASSERT_NE(rig, nullptr);
        // Without this difference the checks after the crack would hold even if the shell were
        // never changed to this egg's kind.
        ASSERT_NE(rig->type, DNAMain::EggType::WolfEgg) << "the screen's model starts as another kind";

        Inc(1).OnPointerClick({});
        engine->RunFrames(frames);
        Click("CrackButton");
        engine->RunFor(4);

        EXPECT_EQ(rig->type, DNAMain::EggType::WolfEgg);
        EXPECT_EQ(rig->shell->material.texture, Art::EggShellTexture(DNAMain::EggType::WolfEgg));
        EXPECT_FALSE(rig->egg->activeSelf());
        EXPECT_TRUE(rig->eggCut->activeSelf());
        auto models = rig->monsterSpawn->GetComponentsInChildren<Art::MonsterModel>(true);
        // Exactly one model: an early crack must not leave a second monster beside the right one.
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0]->type, MobType::Wolf);
        EXPECT_GT(rig->monsterSpawn->transform().localScale.y, 0.1f) << "the monster has risen";
        EXPECT_TRUE(GameObject::Find("HatchButton")->GetComponent<CanvasGroup>()->blocksRaycasts);
    }
}

}  // namespace
}  // namespace Pelotrix::Content
