/*
 * Plays the end of a won round, from the change to GameState::Victory to the payment of the
 * reward. Victory opens the inactive win screen with a base reward of 1000, and its groups fade in
 * over time. The player then either declines, which pays the base reward and reloads the round's
 * scene, or gets the video reward, which multiplies the base by the value fixed on the meter and
 * brings up the claim button. Coins are read through the static Counter instance of the scene that
 * is currently up.
 */
#include "round/WinScreen.h"

#include <gtest/gtest.h>

#include "foundation/Counter.h"
#include "foundation/FakeStore.h"
#include "monetization/RWButton.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "round/Dynamometr.h"
#include "round/GameManager.h"
#include "round/WinLoseMajhong.h"
#include "shell/UIFadeOut.h"

namespace Pelotrix {
namespace {

using Managers::GameState;

// Scene 4 as far as the reward needs it: the coin counter, the result switch and an inactive
// win screen with its meter, buttons and fade groups. Every build of the scene is counted.
class WinScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        engine.RegisterScene(4, [this](Scene& scene) { Build(scene); });
        engine.LoadSceneNow(4);
        engine.RunFrame();
    }

    // The CanvasGroup starts at alpha 0, so a group counts as revealed once its fade has raised
    // that value to 1. Alpha later reads the same component from the fade's object.
    UIFadeOut& Group(Scene& scene, const char* name, Transform& parent) {
        GameObject& object = scene.CreateObject(name, &parent);
        object.AddComponent<CanvasGroup>().alpha = 0;
        return object.AddComponent<UIFadeOut>();
    }

    // Runs again on each load of scene 4 and points game, win, meter and multiply at the new
    // objects. A reference a test took before a reload belongs to the old scene and must not be
    // used afterwards.
    void Build(Scene& scene) {
        ++builds;
        scene.CreateObject("Coins").AddComponent<DNAMain::Counter>();
        game = &scene.CreateObject("GameManager").AddComponent<Managers::GameManager>();
        GameObject& screenObject = scene.CreateObject("WinScreen");
        auto& result = scene.CreateObject("Result").AddComponent<WinLoseMajhong>();
        result.winScreen = &screenObject.transform();
        WinScreen& screen = screenObject.AddComponent<WinScreen>();
        UIFadeOut& meterGroup = Group(scene, "Meter", screenObject.transform());
        meter = &meterGroup.gameObject().AddComponent<Dynamometr>();
        // The multiply button is a child of the meter's group, so it sits below the object that
        // carries the Dynamometr.
        multiply = &scene.CreateObject("MultiplyButton", &meterGroup.transform()).AddComponent<Button>();
        screen.dynamometrFadeOut = &meterGroup;
        UIFadeOut& declineGroup = Group(scene, "Decline", screenObject.transform());
        screen.noThanksButton =
            &scene.CreateObject("NoThanksButton", &declineGroup.transform()).AddComponent<Button>();
        screen.noThanksFadeOut = &declineGroup;
        UIFadeOut& claimGroup = Group(scene, "Claim", screenObject.transform());
        screen.claimButton =
            &scene.CreateObject("ClaimButton", &claimGroup.transform()).AddComponent<Button>();
        screen.claimButtonFadeOut = &claimGroup;
        screen.rewardText = &scene.CreateObject("RewardText", &screenObject.transform()).AddComponent<Text>();
        // The screen is switched off after its buttons, groups and text are in place, so that
        // Victory is what opens it.
        screenObject.SetActive(false);
        win = &screen;
    }

    void Win() {
        game->ChangeState(GameState::Victory);
        engine.RunFrame();
    }
    float Alpha(const Ref<UIFadeOut>& group) const { return group->GetComponent<CanvasGroup>()->alpha; }
    // Goes through the static instance and not a stored pointer, so it reads the new round's
    // counter after a reload.
    int Coins() const { return DNAMain::Counter::instance->Coins(); }

    Testing::FakeStore store;
    Engine engine;
    int builds = 0;
    Managers::GameManager* game = nullptr;
    WinScreen* win = nullptr;
    Dynamometr* meter = nullptr;
    Button* multiply = nullptr;
};

TEST_F(WinScreenTest, VictoryOpensTheScreenAndRevealsTheMeterThenTheDecline) {
    EXPECT_FALSE(win->gameObject().activeSelf());
    Win();
    ASSERT_TRUE(win->gameObject().activeSelf());
    EXPECT_EQ(win->rewardText->text, "+1000");
    // The first 2.05 s complete the meter's fade with the decline still at 0; the next 2.05 s
    // complete the decline. The claim group stays at 0 because no video was watched.
    engine.RunFor(2.05);
    EXPECT_FLOAT_EQ(Alpha(win->dynamometrFadeOut), 1);
    EXPECT_FLOAT_EQ(Alpha(win->noThanksFadeOut), 0);
    engine.RunFor(2.05);
    EXPECT_FLOAT_EQ(Alpha(win->noThanksFadeOut), 1);
    EXPECT_FLOAT_EQ(Alpha(win->claimButtonFadeOut), 0);
}

TEST_F(WinScreenTest, DecliningPaysTheBaseRewardAndStartsANewRound) {
    Win();
    int before = Coins();
    win->noThanksButton->onClick.Invoke();
    EXPECT_EQ(Coins(), before + 1000);
    // Checked before a frame runs, because the frame reloads the scene and win then points at a
    // fresh screen.
    EXPECT_FALSE(win->claimButton->interactable);
    engine.RunFrame();
    EXPECT_EQ(builds, 2) << "the round's scene was loaded again";
    EXPECT_EQ(Coins(), before + 1000) << "the new round's counter reads the stored balance";
}

TEST_F(WinScreenTest, AWatchedVideoMultipliesTheRewardByTheFixedMeterValue) {
    // The reward is 1000 times the value showing when the multiply button was pressed, not the one
    // showing when the video ends. Pressed at 3 with 5 shown later gives 3000; with no press the
    // factor is 0 and so is the reward.
    struct Case {
        const char* what;
        int pressedAt;  // 0: the meter's button was never pressed
        int shownLater;
        int32_t reward;
    };
    const Case cases[] = {
        {"fixed at 3", 3, 5, 3000},
        {"fixed at 5", 5, 2, 5000},
        {"never fixed", 0, 4, 0},
    };
    for (const Case& c : cases) {
        builds = 0;
        // Each case starts from a newly built scene, so neither a fixed meter value nor a changed
        // reward carries over.
        engine.LoadSceneNow(4);
        engine.RunFrame();
        Win();
        if (c.pressedAt > 0) {
            meter->SwitchMultiply(c.pressedAt);
            multiply->onClick.Invoke();
        }
        // The meter moves on after the press, which would change the reward if the current value
        // were used.
        meter->SwitchMultiply(c.shownLater);
        // Raising the event stands in for a finished video; no advertisement is involved.
        RWButton::OnRWPressed.Raise(RWType::MahjongMultiply);
        EXPECT_EQ(win->RewardAmount(), c.reward) << c.what;
        EXPECT_EQ(win->rewardText->text, "+" + std::to_string(c.reward)) << c.what;
        // No frame has run since the event, so the meter group must be hidden at once, without a
        // fade.
        EXPECT_FLOAT_EQ(Alpha(win->dynamometrFadeOut), 0) << c.what;
        engine.RunFor(2.05);
        EXPECT_FLOAT_EQ(Alpha(win->claimButtonFadeOut), 1) << c.what;
        EXPECT_FLOAT_EQ(Alpha(win->noThanksFadeOut), 0) << c.what << ": the decline stays hidden";
        int before = Coins();
        win->claimButton->onClick.Invoke();
        EXPECT_EQ(Coins(), before + c.reward) << c.what;
    }
}

TEST_F(WinScreenTest, OtherRewardsLeaveTheScreenAlone) {
    Win();
    // Fixing the meter at 4 first means that a reward type wrongly taken for the multiplier would
    // show as 4000.
    meter->SwitchMultiply(4);
    multiply->onClick.Invoke();
    for (RWType type : {RWType::SubtractTime, RWType::EggBonus, RWType::TapIncomeBonus, RWType::FixIncubator,
                        RWType::EggUpgrade})
        RWButton::OnRWPressed.Raise(type);
    EXPECT_EQ(win->RewardAmount(), 1000);
    EXPECT_EQ(win->rewardText->text, "+1000");
}

TEST_F(WinScreenTest, TheMeterKeepsThePressedValueAndShowsTheCurrentOne) {
    Win();  // the meter binds its button when the screen first opens
    // Build leaves the meter without a label, so the test adds one and hands it over before
    // switching values.
    Text& label = meter->gameObject().AddComponent<Text>();
    meter->getTextMesh = &label;
    meter->SwitchMultiply(2);
    EXPECT_EQ(label.text, "get 2x");
    // Showing a value does not fix it: Multiply stays 0 until the button is pressed, then keeps 2
    // while the label moves on to 7.
    EXPECT_EQ(meter->Multiply(), 0);
    multiply->onClick.Invoke();
    meter->SwitchMultiply(7);
    EXPECT_EQ(label.text, "get 7x");
    EXPECT_EQ(meter->Multiply(), 2);
}

}  // namespace
}  // namespace Pelotrix
