/*
 * Exercises two laboratory offers, one that doubles tap income and one that pays coins, and the
 * controller that alternates them. Each fixture test builds its scene with BuildBonuses, then
 * either steps engine time or calls Show directly, and raises RWButton::OnRWPressed to act as a
 * claimed reward. Outcomes are read back from the coin counter, the store, the playing clip names
 * and the pooled labels. Store entries the components start from, such as "switch" or the coins,
 * are written before BuildBonuses.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "laboratory/EggBonus.h"
#include "laboratory/LaboratoryBonusController.h"
#include "laboratory/LaboratoryFixture.h"
#include "laboratory/TapBonus.h"
#include "laboratory/TapIncome.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "shell/UIIncomeParticlePool.h"

namespace Pelotrix {
namespace {

// Passed to the pool as its spherePrefab, a function that builds a label in the scene it is given.
// The canvas group and text sit on the label's own object, beside the particle that points to
// them.
GameObject& FloatingLabel(Scene& scene) {
    GameObject& object = scene.CreateObject("IncomeLabel");
    object.AddComponent<RectTransform>();
    auto& particle = object.AddComponent<UIIncomeParticle>();
    particle.canvasGroup = &object.AddComponent<CanvasGroup>();
    particle.textMesh = &object.AddComponent<Text>();
    return object;
}

// The 0.3 second length matters to the timed tests: they look at a clip about 0.1 seconds after it
// starts, while its name is still the playing one.
AnimationClip Clip(const std::string& name) {
    AnimationClip clip;
    clip.name = name;
    clip.length = 0.3f;
    return clip;
}

// Both offers with their clips and buttons, the tap area and the alternating controller.
class LaboratoryBonusTest : public Testing::LaboratoryFixture {
protected:
    // The interval is the controller's time between offers in seconds. Tests of a single offer
    // pass 1000, far beyond the 60 or so seconds they run, so the controller does not step in.
    void BuildBonuses(float interval = 10) {
        Build([&](Scene& scene) {
            GameObject& poolObject = scene.CreateObject("IncomePool", &screen->transform());
            poolObject.AddComponent<RectTransform>();
            pool = &poolObject.AddComponent<UIIncomeParticlePool>();
            pool->spherePrefab = FloatingLabel;
            pool->autoExpand = true;
            GameObject& area = scene.CreateObject("TapArea", &screen->transform());
            tapArea = &area.AddComponent<TapIncome>();
            tapArea->tapIncome = 3;

            GameObject& tapObject = scene.CreateObject("TapBonus", &screen->transform());
            tapBonus = &tapObject.AddComponent<TapBonus>();
            tapClips = &tapObject.AddComponent<Animation>();
            tapClips->AddClip(Clip("Appear"));
            tapClips->AddClip(Clip("Hide"));
            GameObject& tapButtonObject = scene.CreateObject("TapBonusButton", &tapObject.transform());
            tapButton = &tapButtonObject.AddComponent<Button>();
            // Starts off, so a test that finds it on knows that showing the offer did it.
            tapButton->interactable = false;
            tapBonus->textMesh =
                &scene.CreateObject("TapBonusText", &tapButtonObject.transform()).AddComponent<Text>();

            GameObject& eggObject = scene.CreateObject("EggBonus", &screen->transform());
            eggBonus = &eggObject.AddComponent<EggBonus>();
            // Two different amounts let a test tell from the payout which one was drawn: 100 goes
            // with the clip First and 250 with Second.
            eggBonus->amount = {100, 250};
            eggClips = &eggObject.AddComponent<Animation>();
            // Third gets a clip although only two amounts are set, so a draw is expected to play
            // First or Second.
            for (const char* name : {"First", "Second", "Third", "Idle"})
                eggClips->AddClip(Clip(name));
            eggBonus->amountText =
                &scene.CreateObject("EggBonusAmount", &eggObject.transform()).AddComponent<Text>();
            eggButton = &scene.CreateObject("EggBonusButton", &eggObject.transform()).AddComponent<Button>();
            eggButton->interactable = false;

            // Created last because it is handed pointers to both offers.
            controller = &scene.CreateObject("Controller").AddComponent<LaboratoryBonusController>();
            controller->timer = interval;
            controller->tapBonus = tapBonus;
            controller->eggBonus = eggBonus;
        });
    }

    // The saved turn: true once the egg offer has been shown, so the tap offer is next, and false
    // once the tap offer has been shown.
    bool Switch() const { return Utils::DecodeStored<bool>(store.GetString("switch"), "switch"); }
    // Returns what a single click earned, as a difference, so coins from earlier steps of a test
    // do not matter.
    int32_t Tap() {
        int32_t before = counter->Coins();
        tapArea->OnPointerClick(PointerEventData{});
        return counter->Coins() - before;
    }
    // Entries that are empty or inactive are skipped, which leaves the texts of the labels on
    // screen now, in pool order.
    std::vector<std::string> RisingLabels() const {
        std::vector<std::string> texts;
        for (const auto& ref : pool->Pool()->pool) {
            if (ref && ref->gameObject().activeSelf())
                texts.push_back(ref->textMesh->text);
        }
        return texts;
    }

    // These point into the scene held by the engine and stay null until BuildBonuses has run.
    UIIncomeParticlePool* pool = nullptr;
    TapIncome* tapArea = nullptr;
    TapBonus* tapBonus = nullptr;
    Animation* tapClips = nullptr;
    Button* tapButton = nullptr;
    EggBonus* eggBonus = nullptr;
    Button* eggButton = nullptr;
    Animation* eggClips = nullptr;
    LaboratoryBonusController* controller = nullptr;
};

TEST_F(LaboratoryBonusTest, OffersAlternateFromTheEggBonusOnAFreshInstall) {
    BuildBonuses(10);
    // Stops 0.1 seconds short of the interval; the next 0.2 seconds carry the clock across it to
    // 10.1.
    engine.RunFor(9.9);
    EXPECT_EQ(eggClips->playingClipName(), "");
    engine.RunFor(0.2);
    // The amount is drawn at random, so either egg clip is right here.
    EXPECT_TRUE(eggClips->playingClipName() == "First" || eggClips->playingClipName() == "Second");
    EXPECT_TRUE(Switch());
    EXPECT_FALSE(tapBonus->IsActive());

    // Reaches 20.1 seconds, just past the second interval, so the tap offer is fresh and still
    // playing its Appear clip.
    engine.RunFor(10);
    EXPECT_TRUE(tapBonus->IsActive());
    EXPECT_TRUE(tapButton->interactable);
    EXPECT_EQ(tapClips->playingClipName(), "Appear");
    EXPECT_FALSE(Switch());
    EXPECT_FLOAT_EQ(controller->TimerMax(), 10);
}

TEST_F(LaboratoryBonusTest, TheAlternationSurvivesARestart) {
    // Written before the build, as if an earlier run had ended on an egg offer. The first offer is
    // then the tap one, unlike on a fresh install.
    store.SetString("switch", Utils::EncodeBoxed(true));
    BuildBonuses(5);
    engine.RunFor(5.1);
    EXPECT_TRUE(tapBonus->IsActive());
    EXPECT_FALSE(Switch());
}

TEST_F(LaboratoryBonusTest, WhileTheDoublingRunsAnIntervalPassesWithoutAnOffer) {
    BuildBonuses(10);
    tapBonus->Show();
    RWButton::OnRWPressed.Raise(RWType::TapIncomeBonus);
    ASSERT_TRUE(tapBonus->IsActivated());
    // Clears whatever the build left playing, so a playing clip afterwards could come only from
    // ShowBonus.
    eggClips->Stop();
    // Called directly in place of waiting for the interval. The switch must stay false, so the egg
    // offer does not lose its turn.
    controller->ShowBonus();
    EXPECT_FALSE(Switch());
    EXPECT_FALSE(eggClips->isPlaying());
    EXPECT_TRUE(tapBonus->IsActivated());
}

TEST_F(LaboratoryBonusTest, AnUntakenTapOfferIsWithdrawnAfterItsTime) {
    BuildBonuses(1000);
    tapBonus->Show();
    // An offer stands for 15 seconds: at 14.9 it is still up and at 15.1 it is gone, with its Hide
    // clip just begun.
    engine.RunFor(14.9);
    EXPECT_TRUE(tapBonus->IsActive());
    engine.RunFor(0.2);
    EXPECT_FALSE(tapBonus->IsActive());
    EXPECT_FALSE(tapButton->interactable);
    EXPECT_EQ(tapClips->playingClipName(), "Hide");
    EXPECT_EQ(Tap(), 3);
}

TEST_F(LaboratoryBonusTest, TheTapRewardDoublesTapsForSixtySecondsCountingDown) {
    BuildBonuses(1000);
    tapBonus->Show();
    RWButton::OnRWPressed.Raise(RWType::TapIncomeBonus);
    EXPECT_FALSE(tapButton->interactable);
    EXPECT_EQ(Tap(), 6);
    // With 58.99 seconds left the label reads 59.
    engine.RunFor(1.01);
    EXPECT_EQ(tapBonus->textMesh->text, "59 sec.");
    // The offer's own time no longer runs once taken.
    engine.RunFor(20);
    // 21.01 seconds have passed, well over the 15 after which an untaken offer is withdrawn.
    EXPECT_TRUE(tapBonus->IsActive());
    EXPECT_EQ(Tap(), 6);
    // The total is now 59.51 seconds. The remaining 0.49 still reads as 1, and the doubling holds
    // to the end.
    engine.RunFor(38.5);
    EXPECT_EQ(tapBonus->textMesh->text, "1 sec.");
    EXPECT_TRUE(tapBonus->IsActivated());
    engine.RunFor(0.6);
    // At 60.11 seconds the doubling is over, and the label is back to the text that announces the
    // full duration.
    EXPECT_EQ(tapBonus->textMesh->text, "for 60 sec.");
    EXPECT_FALSE(tapBonus->IsActivated());
    EXPECT_FALSE(tapBonus->IsActive());
    EXPECT_EQ(tapClips->playingClipName(), "Hide");
    EXPECT_EQ(Tap(), 3);
}

TEST_F(LaboratoryBonusTest, EachOfferAnswersOnlyItsOwnRewardKind) {
    BuildBonuses(1000);
    tapBonus->Show();
    eggBonus->Show();
    int32_t coins = counter->Coins();
    // Both offers hear the same event, so kinds that belong to neither must leave the coins and
    // the doubling alone.
    for (RWType kind :
         {RWType::SubtractTime, RWType::MahjongMultiply, RWType::FixIncubator, RWType::EggUpgrade}) {
        RWButton::OnRWPressed.Raise(kind);
        EXPECT_FALSE(tapBonus->IsActivated()) << ToString(kind);
        EXPECT_EQ(counter->Coins(), coins) << ToString(kind);
    }
    RWButton::OnRWPressed.Raise(RWType::EggBonus);
    EXPECT_FALSE(tapBonus->IsActivated());
    EXPECT_EQ(counter->Coins(), coins + eggBonus->AmountToClaim());
    // Takes a new baseline after the egg payout, to show that the tap reward itself pays no coins.
    coins = counter->Coins();
    RWButton::OnRWPressed.Raise(RWType::TapIncomeBonus);
    EXPECT_TRUE(tapBonus->IsActivated());
    EXPECT_EQ(counter->Coins(), coins);
}

TEST_F(LaboratoryBonusTest, TheEggBonusShowsOneOfItsTwoAmountsAndPaysIt) {
    StoreCoins(10);
    BuildBonuses(1000);
    std::vector<int32_t> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding has to come before Show, since the amount is drawn there. Twelve fixed seeds
        // make the draws repeatable, and the checks after the loop need both amounts to turn up
        // among them.
        Random::Seed(seed);
        eggBonus->Show();
        int32_t amount = eggBonus->AmountToClaim();
        ASSERT_TRUE(amount == 100 || amount == 250) << amount;
        EXPECT_EQ(eggBonus->amountText->text, "+" + std::to_string(amount));
        EXPECT_EQ(eggClips->playingClipName(), amount == 100 ? "First" : "Second");
        seen.push_back(amount);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 100), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 250), seen.end());

    // Only the last offer shown is claimed. The eleven before it were replaced unpaid, so the
    // total is 10 plus this one amount.
    int32_t amount = eggBonus->AmountToClaim();
    RWButton::OnRWPressed.Raise(RWType::EggBonus);
    EXPECT_EQ(counter->Coins(), 10 + amount);
    EXPECT_EQ(StoredCoins(), 10 + amount);
    EXPECT_EQ(coinsText->text, std::to_string(10 + amount));
    EXPECT_EQ(eggClips->playingClipName(), "Idle");
    EXPECT_EQ(RisingLabels(), std::vector<std::string>{"+" + std::to_string(amount)});
}

// The egg shrinks away after paying; meanwhile its button must not start a second video.
TEST_F(LaboratoryBonusTest, TheEggBonusButtonTakesTapsOnlyWhileAnOfferIsUp) {
    StoreCoins(0);
    BuildBonuses(1000);
    EXPECT_FALSE(eggButton->IsInteractable());
    // The second round shows that a claim does not leave the button off for good.
    for (int offer = 1; offer <= 2; ++offer) {
        eggBonus->Show();
        EXPECT_TRUE(eggButton->IsInteractable()) << "offer " << offer;
        RWButton::OnRWPressed.Raise(RWType::EggBonus);
        // Checked with no frame run in between, so the button has to go off within the reward
        // event itself.
        EXPECT_FALSE(eggButton->IsInteractable()) << "offer " << offer;
    }
    // Another kind's reward leaves an offer up.
    eggBonus->Show();
    RWButton::OnRWPressed.Raise(RWType::TapIncomeBonus);
    EXPECT_TRUE(eggButton->IsInteractable());
}

TEST(EggBonusAnimations, IndicesNameTheClipsAndOthersAreRefused) {
    EXPECT_EQ(EggBonus::GetAnimationFromIndex(0), BonusEggAnimations::First);
    EXPECT_EQ(EggBonus::GetAnimationFromIndex(1), BonusEggAnimations::Second);
    EXPECT_EQ(EggBonus::GetAnimationFromIndex(2), BonusEggAnimations::Third);
    for (int32_t index : {-1, 3, 4}) {
        try {
            EggBonus::GetAnimationFromIndex(index);
            // Records the failure without leaving the test, unlike FAIL, so the remaining indices
            // are still tried.
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "index");
            EXPECT_NE(std::string(error.what()).find("Invalid index for BonusEggAnimations."),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace Pelotrix
