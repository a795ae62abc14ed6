#pragma once

#include <cstdint>

#include "monetization/RWType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Animation;
class Button;
class Dynamometr;
class Text;
class UIFadeOut;

// The win screen: a reward of 1000 coins, multiplied by the meter's value when a rewarded
// video was watched; claiming pays it and starts a new round.
class WinScreen : public Component {
public:
    // Object names of the result screen (the automation contract's names).
    static constexpr const char* kName = "WinScreen";
    static constexpr const char* kClaimButtonName = "ClaimButton";
    static constexpr const char* kNoThanksButtonName = "NoThanksButton";
    static constexpr float kNoThanksDelay = 2;

    Ref<UIFadeOut> dynamometrFadeOut;
    Ref<UIFadeOut> noThanksFadeOut;
    Ref<UIFadeOut> claimButtonFadeOut;
    Ref<Button> claimButton;
    Ref<Button> noThanksButton;
    Ref<Text> rewardText;
    Ref<Animation> textAnimation;

    int32_t RewardAmount() const { return _rewardAmount; }

    void RWButtonOnOnRWPressed(RWType type);
    void RWWatched();
    void ClaimReward();

protected:
    void Awake() override;  // finds the meter among its children
    void OnEnable() override;
    void OnDisable() override;
    // Binds both buttons and starts the reveal.
    void Start() override;

private:
    Routine Reveal();
    void UpdateRewardText();

    Ref<Dynamometr> _dynamometr;
    int32_t _defaultRewardAmount = 1000;
    int32_t _rewardAmount = 0;
    Subscription _rewarded;
};

}  // namespace Pelotrix
