/*
 * Checks what a click on the tap area does: coins earned and saved, a haptic pulse, a rising label
 * and the OnTapMaded event. Each test builds the scene with BuildTapArea, clicks through Tap and
 * reads those results back. A bare bonus stands in for the real offer, so doubling can be switched
 * by hand.
 */
#include "laboratory/TapIncome.h"

#include <string>
#include <vector>

#include "laboratory/Bonus.h"
#include "laboratory/LaboratoryFixture.h"
#include "shell/UIIncomeParticlePool.h"

namespace Pelotrix {
namespace {

// Adds nothing to Bonus; tests call Activate and Deactivate on it without any offer timing.
class TapBonusStandIn : public Bonus {};

GameObject& IncomeLabel(Scene& scene) {
    GameObject& object = scene.CreateObject("IncomeLabel");
    object.AddComponent<RectTransform>();
    auto& particle = object.AddComponent<UIIncomeParticle>();
    particle.canvasGroup = &object.AddComponent<CanvasGroup>();
    particle.textMesh = &object.AddComponent<Text>();
    return object;
}

class TapIncomeTest : public Testing::LaboratoryFixture {
protected:
    void SetUp() override {
        LaboratoryFixture::SetUp();
        taps = 0;
        // The event belongs to the class and not to one tap area, so this can be connected before
        // the scene exists. The subscription is kept in a member because the callback writes to
        // this fixture.
        tapListener.Connect(TapIncome::OnTapMaded, [this] { ++taps; });
    }

    void BuildTapArea(int32_t income) {
        Build([&](Scene& scene) {
            GameObject& poolObject = scene.CreateObject("IncomePool", &screen->transform());
            poolObject.AddComponent<RectTransform>();
            pool = &poolObject.AddComponent<UIIncomeParticlePool>();
            pool->spherePrefab = IncomeLabel;
            pool->autoExpand = true;
            GameObject& area = scene.CreateObject("TapArea", &screen->transform());
            tapArea = &area.AddComponent<TapIncome>();
            tapArea->tapIncome = income;
            tapArea->particlePool = pool;
            bonus = &scene.CreateObject("TapBonus").AddComponent<TapBonusStandIn>();
        });
        // Discards any haptics played during the build, so a test sees only those of its own taps.
        Haptics::TakePlayed();
    }

    // Pointer 0 is the primary one and earns; the tests pass 1 for a click that must be ignored.
    void Tap(int pointerId = 0) {
        PointerEventData data;
        data.pointerId = pointerId;
        tapArea->OnPointerClick(data);
    }

    // Texts of the labels now rising, in pool order.
    std::vector<std::string> RisingLabels() const {
        std::vector<std::string> texts;
        for (const auto& ref : pool->Pool()->pool) {
            if (ref && ref->gameObject().activeSelf())
                texts.push_back(ref->textMesh->text);
        }
        return texts;
    }

    TapIncome* tapArea = nullptr;
    UIIncomeParticlePool* pool = nullptr;
    Bonus* bonus = nullptr;
    int taps = 0;
    Subscription tapListener;
};

TEST_F(TapIncomeTest, PrimaryTapEarnsFeelsShowsAndAnnounces) {
    StoreCoins(10);
    BuildTapArea(3);
    Tap();
    // The stored 10 plus the income of 3 must agree in the counter, the store and the text.
    EXPECT_EQ(counter->Coins(), 13);
    EXPECT_EQ(StoredCoins(), 13);
    EXPECT_EQ(coinsText->text, "13");
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::LightImpact});
    EXPECT_EQ(RisingLabels(), std::vector<std::string>{"+3"});
    EXPECT_EQ(taps, 1);
}

TEST_F(TapIncomeTest, SecondaryPointerEarnsAndRaisesNothing) {
    StoreCoins(10);
    BuildTapArea(3);
    Tap(1);
    EXPECT_EQ(counter->Coins(), 10);
    EXPECT_EQ(StoredCoins(), 10);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
    EXPECT_TRUE(RisingLabels().empty());
    EXPECT_EQ(taps, 0);
}

TEST_F(TapIncomeTest, BonusDoublesTheBaseIncomeWithoutCompounding) {
    BuildTapArea(3);
    struct Step {
        bool activate;
        int32_t income;
    };
    int32_t expected = 0;
    // The base income is 3, so the running total goes 6, 12, 15, 18, 24. A second Activate in a
    // row must give 6 again and not 12, and a second Deactivate must stay at 3.
    for (const Step& step : std::vector<Step>{{true, 6}, {true, 6}, {false, 3}, {false, 3}, {true, 6}}) {
        if (step.activate)
            bonus->Activate();
        else
            bonus->Deactivate();
        Tap();
        expected += step.income;
        EXPECT_EQ(tapArea->CurrentTapIncome(), step.income);
        EXPECT_EQ(counter->Coins(), expected);
        // No frames run between taps, so earlier labels are still rising and the newest is the
        // last in the list.
        EXPECT_EQ(RisingLabels().back(), "+" + std::to_string(step.income));
    }
}

TEST_F(TapIncomeTest, DisabledTapAreaMissesBonusChanges) {
    BuildTapArea(4);
    tapArea->SetEnabled(false);
    // Raised while the tap area is off and not made up for when it comes back: the income stays 4
    // until the next Activate makes it 8.
    bonus->Activate();
    tapArea->SetEnabled(true);
    EXPECT_EQ(tapArea->CurrentTapIncome(), 4);
    bonus->Activate();
    EXPECT_EQ(tapArea->CurrentTapIncome(), 8);
}

TEST_F(TapIncomeTest, WithVibrationOffTapsStillEarn) {
    // Replaces the 1 written by SetUp, and comes before the build so the scene starts with
    // vibration off.
    store.SetInt("vibration", 0);
    BuildTapArea(2);
    Tap();
    Tap();
    EXPECT_EQ(counter->Coins(), 4);
    EXPECT_TRUE(Haptics::TakePlayed().empty());
    EXPECT_EQ(taps, 2);
}

TEST_F(TapIncomeTest, IncomeLabelsRiseForASecondAndReturnToThePool) {
    BuildTapArea(1);
    Tap();
    // The first tap takes the first pool entry. The reference stays valid for the later checks
    // because the label is deactivated, not destroyed.
    UIIncomeParticle& label = *pool->Pool()->pool[0];
    Vector3 start = label.transform().localPosition;
    engine.RunFrames(30);
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_LT(label.transform().localPosition.y, start.y);  // upwards on screen
    // 62 frames in all take the label past the end of its rise, where 30 left it midway.
    engine.RunFrames(32);
    EXPECT_FALSE(label.gameObject().activeSelf());
    // `start` was read after the first step of the rise (one frame's worth of it).
    EXPECT_NEAR(label.transform().localPosition.y, start.y - label.heigth, label.heigth / 50);
    Tap();
    EXPECT_EQ(pool->Pool()->pool.size(), 4u);  // the same label again, nothing new
    EXPECT_TRUE(label.gameObject().activeSelf());
}

}  // namespace
}  // namespace Pelotrix
