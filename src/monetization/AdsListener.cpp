/*
 * Links a button click to a rewarded video and its payout. A click claims the coming reward
 * through a shared event that makes the other enabled listeners drop their claims, then asks
 * AdsManager for the video. Every started listener hears the mediation's reward event, but only
 * one with isTrigger set reports it and pays through its RWButton.
 */
#include "monetization/AdsListener.h"

#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "monetization/RWButton.h"
#include "platform/ui/Button.h"

namespace Pelotrix::Ads {

using ::Ads::AdsType;
using ::Ads::CustomAnalytics;

void AdsListener::Awake() {
    rvButton = GetComponent<Button>();
    _rwButton = GetComponent<RWButton>();
}

void AdsListener::OnEnable() {
    _rewardChanged.Connect(OnRewardChanged, [this](AdsListener* listener) { SetTriggerFalse(listener); });
}

void AdsListener::OnDisable() {
    _rewardChanged.Reset();
}

void AdsListener::Start() {
    // Held in a member: a listener whose location has gone no longer hears later rewards.
    _rewardReceived.Connect(
        AdMediation::OnRewardedAdReceivedRewardEvent,
        [this](const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo) {
            OnRewardedAdReceivedRewardEvent(adUnitId, reward, adInfo);
        });
    if (Button* button = rvButton.Get()) {
        Ref<AdsListener> self = this;
        // The click handler goes through a Ref, so a click after the listener is gone does
        // nothing.
        button->onClick.AddListener([self] {
            if (AdsListener* listener = self.Get())
                listener->ShowReward("reward");
        });
    }
}

void AdsListener::ShowReward(const std::string& adType) {
    _adType = adType;
    // The claim is made before the video is requested, so it is already in place when a reward
    // callback comes.
    SetTrigger();
    if (AdsManager* manager = AdsManager::Instance())
        manager->ShowRewardedAd();
    if (CustomAnalytics* analytics = CustomAnalytics::Analytics.Get())
        analytics->AdsStarted(AdsType::rewarded, placementType);
}

void AdsListener::SetTrigger() {
    // Raised before the own flag is set. This listener may hear the event too, but SetTriggerFalse
    // skips the sender, so the claim holds in either order.
    OnRewardChanged.Raise(this);
    isTrigger = true;
}

void AdsListener::SetTriggerFalse(AdsListener* listener) {
    if (listener != this)
        isTrigger = false;
}

void AdsListener::SetActive() {
    isUsed = false;
}

void AdsListener::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    // The reward event carries no listener, so this flag is what ties the reward to the button
    // pressed.
    if (!isTrigger)
        return;
    if (CustomAnalytics* analytics = CustomAnalytics::Analytics.Get())
        analytics->AdsWatched(AdsType::rewarded, placementType);
    // Cleared before the reward is handed on: a second reward callback must not pay twice.
    isTrigger = false;
    if (RWButton* button = _rwButton.Get())
        button->GetReward();
}

}  // namespace Pelotrix::Ads
