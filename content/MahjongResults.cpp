/*
 * Builds the two result screens and connects them to the round's result object. Each starts from
 * ResultPanel, which makes a full-size dimmed screen with a card on it; the functions place their
 * parts on the card and put the screen's component on the card's parent. Parts that appear later
 * sit in fade groups, and the screen component gets pointers to those groups and to its buttons.
 * On the win screen a looping needle clip both moves the pointer and sets the meter's multiplier
 * through timed events, so dial layout, curve and event times have to agree.
 */
#include "content/MahjongParts.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/ScreenHelpers.h"
#include "monetization/AdsListener.h"
#include "monetization/RWButton.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/render/PictureFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/Dynamometr.h"
#include "round/LoseScreen.h"
#include "round/MahjonButtons.h"
#include "round/NeedleSwing.h"
#include "round/WinLoseMajhong.h"
#include "round/WinScreen.h"
#include "shell/UIFadeOut.h"

namespace Pelotrix::Content::MahjongParts {

namespace {

// The interface helpers every location screen shares.
using Ui::ButtonStyle;
using Ui::Element;
using Ui::kBottom;
using Ui::kCentre;
using Ui::kTop;
using Ui::Label;
using Ui::MakeButton;
using Ui::Placed;

// A group that starts hidden and fades in when asked.
UIFadeOut& FadeGroup(Scene& scene, const std::string& name, Transform& parent) {
    // Stretched over its parent, so children are placed as if they stood directly on the card.
    // While the alpha is 0 the group must also refuse input and let raycasts through, or an unseen
    // group would swallow taps meant for the buttons beneath it.
    RectTransform& element = Element(scene, name, parent);
    element.Stretch();
    auto& group = element.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    return element.gameObject().AddComponent<UIFadeOut>();
}

// Returns the card, not the screen: callers reach the screen as the card's parent, so nothing may
// be put between the two.
RectTransform& ResultPanel(Scene& scene, const std::string& name, Transform& root, const std::string& title,
                           Color titleColor) {
    RectTransform& screen = Element(scene, name, root);
    screen.Stretch();
    screen.gameObject().AddComponent<UiImage>().color = Color(0.05f, 0.07f, 0.15f, 0.55f);
    RectTransform& card = Placed(scene, name + "Card", screen.transform(), kCentre, {0, 40}, {900, 1020});
    card.gameObject().AddComponent<UiImage>().color = kPaper;
    Label(scene, name + "Title", card.transform(), title, 110, titleColor, kTop, {0, 50}, {840, 150});
    return card;
}

AnimationClip PumpClip() {
    AnimationClip clip{"PumpReward", 0.6f, false};
    // Keys are time, value and the slopes in and out. Flat slopes make the text ease up to 1.45 at
    // 0.2 s and settle at exactly 1 by 0.6 s, so repeated plays leave no change in size.
    clip.AddUniformScaleTrack(AnimationCurve({{0, 1, 0, 0}, {0.2f, 1.45f, 0, 0}, {0.6f, 1, 0, 0}}));
    return clip;
}

}  // namespace

void BuildWinScreen(Scene& scene, Transform& root, WinLoseMajhong& result) {
    // The screen takes its name from WinScreen, as the buttons below do from the classes that own
    // their names; use those constants rather than literals.
    RectTransform& card = ResultPanel(scene, WinScreen::kName, root, "Victory!", Color::FromRgb(0x2A9D8F));
    GameObject& screenObject = card.transform().parent()->gameObject();
    auto& win = screenObject.AddComponent<WinScreen>();
    result.winScreen = &screenObject.transform();

    // Apart from the sum, also while the sum swells.
    Placed(scene, "RewardCoin", card.transform(), kTop, {-250, 250}, {120, 120})
        .gameObject()
        .AddComponent<UiImage>()
        .texture = PictureFactory::Default().Coin();
    Text& reward =
        Label(scene, "RewardText", card.transform(), "+1000", 110, kInk, kTop, {80, 240}, {400, 140});
    auto& pump = reward.gameObject().AddComponent<Animation>();
    pump.AddClip(PumpClip());
    win.rewardText = &reward;
    win.textAnimation = &pump;

    // The meter swings over its values; its button fixes one and asks for the video.
    UIFadeOut& meterGroup = FadeGroup(scene, "DynamometrGroup", card.transform());
    auto& meter = meterGroup.gameObject().AddComponent<Dynamometr>();
    RectTransform& dial = Placed(scene, "Dial", meterGroup.transform(), kTop, {0, 430}, {760, 120});
    dial.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xDDE3F0);
    const std::array<int, 5> values{2, 3, 5, 3, 2};
    const std::array<Color, 5> zones{Color::FromRgb(0x8ECAE6), Color::FromRgb(0x90BE6D),
                                     Color::FromRgb(0xF9844A), Color::FromRgb(0x90BE6D),
                                     Color::FromRgb(0x8ECAE6)};
    // Five zones of 140 with gaps and margins of 10 fill the dial: 5 * 140 + 6 * 10 = 760. The
    // left edges fall at 10, 160, 310, 460 and 610, and the event times further down repeat this
    // formula, so both must change together.
    for (size_t i = 0; i < values.size(); ++i) {
        RectTransform& zone = Placed(scene, "Zone", dial.transform(), {0, 0.5f},
                                     {10 + 150.0f * static_cast<float>(i), 0}, {140, 100});
        // With the pivot on the left side, the x given above is the zone's left edge.
        zone.pivot = {0, 0.5f};
        zone.gameObject().AddComponent<UiImage>().color = zones[i];
        // The value in the zone's lower half, clear of the needle's tip above the zones.
        Label(scene, "ZoneLabel", zone.transform(), "x" + std::to_string(values[i]), 44, kInk, kBottom,
              {0, -2}, {140, 54});
    }
    // A pointer coming down onto the dial's top edge, its tip just above the zones, so that it
    // never hides their values.
    RectTransform& needle = Placed(scene, "Needle", dial.transform(), {0, 0}, {85, 9}, {18, 46});
    needle.pivot = {0.5f, 1};  // the tip: its place on the dial
    needle.gameObject().AddComponent<UiImage>().color = kInk;
    auto& swing = needle.gameObject().AddComponent<Animation>();
    AnimationClip sweep{"Swing", 2.0f, true};
    // Straight there and back at an even pace, so that the zones' values below hold while the
    // needle is over them.
    sweep.AddFloatTrack(NeedleSwing::kPlace,
                        AnimationCurve({{0, 85, 600, 600}, {1, 685, 600, -600}, {2, 85, -600, -600}}));
    // The clip's events reach the meter through a Ref and check it each time, so one that fires
    // after the meter is gone does nothing.
    Ref<Dynamometr> meterRef(meter);
    auto setValue = [meterRef](int value) {
        return [meterRef, value] {
            if (Dynamometr* m = meterRef.Get())
                m->SwitchMultiply(value);
        };
    };
    // The needle runs 600 units a second; each zone's value holds from the moment it enters.
    for (size_t i = 0; i < values.size(); ++i) {
        float left = 10 + 150.0f * static_cast<float>(i), right = left + 140;
        // On the way out a zone is entered at its left edge: 310 gives (310 - 85) / 600 = 0.375 s.
        // The needle starts inside the first zone, whose time would be -0.125, hence the clamp to
        // 0.
        sweep.AddEvent(std::max(0.0f, (left - 85) / 600), setValue(values[i]));
        // On the way back the right edge comes first: 450 gives 1 + (685 - 450) / 600, about 1.39
        // s. The last zone ends at 750, beyond the turn, so its event falls at about 0.89 s, just
        // after the one at 0.875, and sets the same value again. In the gaps the previous value
        // holds.
        sweep.AddEvent(1 + (685 - right) / 600, setValue(values[i]));
    }
    swing.AddClip(sweep);
    // Has to match the clip's name above.
    swing.playAutomatically = "Swing";
    auto& follow = needle.gameObject().AddComponent<NeedleSwing>();
    follow.swing = &swing;
    follow.needle = &needle;
    Text& meterText =
        Label(scene, "DynamometrText", meterGroup.transform(), "get 2x", 60, kInk, kTop, {0, 560}, {600, 90});
    meter.getTextMesh = &meterText;
    // Agrees with the needle's start at 85, inside the first zone (10 to 150), before any event
    // has run.
    meter.SwitchMultiply(values[0]);
    Button& multiply =
        MakeButton(scene, Dynamometr::kButtonName, meterGroup.transform(), kTop, {0, 690}, {620, 150},
                   ButtonStyle{.color = Color::FromRgb(0xF77F00), .caption = {.size = 54}}, "Watch video");
    auto& rw = multiply.gameObject().AddComponent<RWButton>();
    rw.type = RWType::MahjongMultiply;
    multiply.gameObject().AddComponent<Ads::AdsListener>().placementType = ::Ads::PlacementType::Coins;
    win.dynamometrFadeOut = &meterGroup;

    UIFadeOut& declineGroup = FadeGroup(scene, "NoThanksGroup", card.transform());
    Button& noThanks = MakeButton(
        scene, WinScreen::kNoThanksButtonName, declineGroup.transform(), kBottom, {0, -50}, {460, 110},
        ButtonStyle{.color = Color::FromRgb(0x8D99AE), .caption = {.size = 54}}, "No, thanks");
    win.noThanksButton = &noThanks;
    win.noThanksFadeOut = &declineGroup;

    // The claim button overlaps the place of the multiply button on the card, so this group and
    // the meter group should not be on show together.
    UIFadeOut& claimGroup = FadeGroup(scene, "ClaimGroup", card.transform());
    Button& claim =
        MakeButton(scene, WinScreen::kClaimButtonName, claimGroup.transform(), kBottom, {0, -190}, {560, 150},
                   ButtonStyle{.color = Color::FromRgb(0x2A9D8F), .caption = {.size = 54}}, "Claim");
    win.claimButton = &claim;
    win.claimButtonFadeOut = &claimGroup;

    Button& home = MakeButton(scene, "WinNurseryButton", card.transform(), {1, 0}, {-30, 30}, {110, 110},
                              ButtonStyle{.color = Color::FromRgb(0x3A86FF), .caption = {.size = 54}}, "<");
    auto& leave = home.gameObject().AddComponent<MahjonButtons>();
    // On the screen object rather than the card, so the dimmed backdrop shrinks along with
    // everything else, from full size to nothing in half a second.
    auto& hide = screenObject.AddComponent<Animation>();
    AnimationClip hideClip{"Hide", 0.5f, false};
    hideClip.AddUniformScaleTrack(AnimationCurve::EaseInOut(0, 1, 0.5f, 0));
    hide.AddClip(hideClip);
    leave.animation = &hide;
    screenObject.SetActive(false);
}

void BuildLoseScreen(Scene& scene, Transform& root, WinLoseMajhong& result) {
    RectTransform& card = ResultPanel(scene, LoseScreen::kName, root, "Defeat", Color::FromRgb(0xE63946));
    GameObject& screenObject = card.transform().parent()->gameObject();
    auto& lose = screenObject.AddComponent<LoseScreen>();
    result.loseScreen = &screenObject.transform();
    Text& body = Label(scene, "LoseText", card.transform(), "The enemies held the field.\nTry another board!",
                       56, kInk, kTop, {0, 300}, {800, 240});
    body.bold = false;
    UIFadeOut& group = FadeGroup(scene, "RestartGroup", card.transform());
    Button& restart =
        MakeButton(scene, LoseScreen::kRestartButtonName, group.transform(), kBottom, {0, -120}, {560, 150},
                   ButtonStyle{.color = Color::FromRgb(0x3A86FF), .caption = {.size = 54}}, "Play again");
    lose.restartButton = &restart;
    lose.restartButtonFadeOut = &group;
    // Anchored at the card's top right corner, 30 in from both edges, since y grows downwards
    // here.
    Button& home = MakeButton(scene, "LoseNurseryButton", card.transform(), {1, 0}, {-30, 30}, {110, 110},
                              ButtonStyle{.color = Color::FromRgb(0x8D99AE), .caption = {.size = 54}}, "<");
    // Unlike the win screen's corner button, this one gets no hide animation and is marked as a
    // restart button instead.
    home.gameObject().AddComponent<MahjonButtons>().isRestartButton = true;
    screenObject.SetActive(false);
}

}  // namespace Pelotrix::Content::MahjongParts
