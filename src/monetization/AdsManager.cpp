/*
 * Drives the mediation SDK from start-up to reloads. Start subscribes to the initialization event
 * and starts the SDK; its callback connects the ad handlers, raises the banner and requests the
 * first interstitial and rewarded video. From then on, shows, closings and failures request the
 * next load. The flag _canBeShowed gates interstitials only, and Update sets it when _adsTimer
 * runs out.
 */
#include "monetization/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "monetization/CustomAnalytics.h"
#include "platform/core/Time.h"

namespace Pelotrix::Ads {

using ::Ads::AdsType;
using ::Ads::CustomAnalytics;
using ::Ads::PlacementType;

void AdsManager::Start() {
    // An object that is not the singleton instance stops here, so the SDK is not started twice and
    // ad events are not handled twice.
    if (!IsInstance())
        return;
    // Connected before InitializeSdk, so the callback can't be missed even if it is raised during
    // that call.
    _sdkInitialized.Connect(AdMediation::OnSdkInitializedEvent, [this] { OnSdkInitialized(); });
    AdMediation::SetSdkKey(_sdkKey);
    AdMediation::InitializeSdk();
    _adsTimer = adsTimerOffset;
}

void AdsManager::OnSdkInitialized() {
    // All handlers are connected before the first loads below, so an early success or failure
    // still reaches the attempt counters and retries. The subscriptions are kept in members
    // because the connections have to last beyond this call.
    _interstitialLoaded.Connect(
        AdMediation::OnInterstitialLoadedEvent,
        [this](const auto& id, const auto& info) { OnInterstitialLoadedEvent(id, info); });
    _interstitialLoadFailed.Connect(
        AdMediation::OnInterstitialLoadFailedEvent,
        [this](const auto& id, const auto& e) { OnInterstitialLoadFailedEvent(id, e); });
    _interstitialDisplayed.Connect(
        AdMediation::OnInterstitialDisplayedEvent,
        [this](const auto& id, const auto& info) { OnInterstitialDisplayedEvent(id, info); });
    _interstitialFailedToDisplay.Connect(AdMediation::OnInterstitialAdFailedToDisplayEvent,
                                         [this](const auto& id, const auto& e, const auto& info) {
                                             OnInterstitialAdFailedToDisplayEvent(id, e, info);
                                         });
    _interstitialClicked.Connect(
        AdMediation::OnInterstitialClickedEvent,
        [this](const auto& id, const auto& info) { OnInterstitialClickedEvent(id, info); });
    _interstitialHidden.Connect(
        AdMediation::OnInterstitialHiddenEvent,
        [this](const auto& id, const auto& info) { OnInterstitialHiddenEvent(id, info); });
    _rewardedLoaded.Connect(AdMediation::OnRewardedAdLoadedEvent,
                            [this](const auto& id, const auto& info) { OnRewardedAdLoadedEvent(id, info); });
    _rewardedLoadFailed.Connect(
        AdMediation::OnRewardedAdLoadFailedEvent,
        [this](const auto& id, const auto& e) { OnRewardedAdLoadFailedEvent(id, e); });
    _rewardedDisplayed.Connect(
        AdMediation::OnRewardedAdDisplayedEvent,
        [this](const auto& id, const auto& info) { OnRewardedAdDisplayedEvent(id, info); });
    _rewardedFailedToDisplay.Connect(AdMediation::OnRewardedAdFailedToDisplayEvent,
                                     [this](const auto& id, const auto& e, const auto& info) {
                                         OnRewardedAdFailedToDisplayEvent(id, e, info);
                                     });
    _rewardedClicked.Connect(AdMediation::OnRewardedAdClickedEvent, [this](const auto& id, const auto& info) {
        OnRewardedAdClickedEvent(id, info);
    });
    _rewardedHidden.Connect(AdMediation::OnRewardedAdHiddenEvent,
                            [this](const auto& id, const auto& info) { OnRewardedAdHiddenEvent(id, info); });
    _rewardedReceivedReward.Connect(AdMediation::OnRewardedAdReceivedRewardEvent,
                                    [this](const auto& id, const auto& reward, const auto& info) {
                                        OnRewardedAdReceivedRewardEvent(id, reward, info);
                                    });
    _rewardedRevenuePaid.Connect(
        AdMediation::OnRewardedAdRevenuePaidEvent,
        [this](const auto& id, const auto& info) { OnRewardedAdRevenuePaidEvent(id, info); });

    InitializeBannerAds();
    LoadInterstitial();
    LoadRewardedAd();
}

void AdsManager::Update() {
    // The countdown rests while an interstitial is already allowed; it resumes when a show method
    // clears the flag.
    if (_canBeShowed || !IsInstance())
        return;
    _adsTimer -= Time::deltaTime();
    if (_adsTimer <= 0) {
        _canBeShowed = true;
        // Refilled at expiry rather than at the next show, so clearing _canBeShowed later is
        // enough to begin a full wait.
        _adsTimer = adsTimerOffset;
    }
}

float AdsManager::RetryDelay(int32_t attempts) {
    // The counters are raised before this is called, so the first failure gives 2^1 = 2 seconds. A
    // ninth failure gives 2^min(6, 9) = 64, the ceiling.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

bool AdsManager::IsInterstitialReady() const {
    return AdMediation::IsInterstitialReady(interAd);
}

bool AdsManager::IsRewardedReady() const {
    return AdMediation::IsRewardedAdReady(rewardedAd);
}

void AdsManager::LoadInterstitial() {
    AdMediation::LoadInterstitial(interAd);
}

void AdsManager::LoadRewardedAd() {
    AdMediation::LoadRewardedAd(rewardedAd);
}

void AdsManager::InitializeBannerAds() {
    // The banner must exist before its colour is set and it is shown. Alpha 0 makes its background
    // transparent.
    AdMediation::CreateBanner(bannerAd, BannerPosition::BottomCenter);
    AdMediation::SetBannerBackgroundColor(bannerAd, Color{0, 0, 0, 0});
    AdMediation::ShowBanner(bannerAd);
}

void AdsManager::ShowInterstitial() {
    // A call during the cool-down ends here and reports nothing to analytics.
    if (!_canBeShowed)
        return;
    // May be null when no analytics object is registered; the ad is still shown, just not
    // reported.
    CustomAnalytics* analytics = CustomAnalytics::Analytics.Get();
    if (IsInterstitialReady()) {
        if (analytics) {
            analytics->AdsAvailable(AdsType::interstitial, PlacementType::None, true);
            analytics->AdsStarted(AdsType::interstitial, PlacementType::Lose);
            analytics->ShowInter();
        }
        AdMediation::ShowInterstitial(interAd);
        // Requests the next video straight away; OnInterstitialHiddenEvent asks again once this
        // one closes.
        LoadInterstitial();
        _adsTimer = adsTimerOffset;
    } else if (analytics) {
        analytics->AdsAvailable(AdsType::interstitial, PlacementType::None, false);
    }
    // Cleared even if no video was ready. Update refilled the timer at expiry, so a missed attempt
    // also waits the whole cool-down, 60 seconds by default, before the next one.
    _canBeShowed = false;
}

void AdsManager::ShowRewardedAd() {
    CustomAnalytics* analytics = CustomAnalytics::Analytics.Get();
    // There is no cool-down check here: a rewarded video is asked for by the player and depends
    // only on being loaded.
    if (IsRewardedReady()) {
        if (analytics)
            analytics->AdsAvailable(AdsType::rewarded, PlacementType::None, true);
        AdMediation::ShowRewardedAd(rewardedAd);
        // A reward video shown with 10 seconds left on the timer puts it back to 60, so an
        // interstitial doesn't follow closely.
        _adsTimer = adsTimerOffset;
        LoadRewardedAd();
    } else if (analytics) {
        analytics->AdsAvailable(AdsType::rewarded, PlacementType::None, false);
    }
    // A rewarded video restarts the interstitial cool-down too.
    _canBeShowed = false;
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    // Ends the run of failures, so the next failed load waits 2 seconds again.
    _interstitialLoadAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    // Raised before the delay is computed; the counter is separate from the rewarded one, so
    // trouble with one ad kind doesn't slow retries of the other.
    ++_interstitialLoadAttempt;
    Invoke([this] { LoadInterstitial(); }, RetryDelay(_interstitialLoadAttempt));
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    // The ad was not shown, so a fresh one is requested at once, without touching the failure
    // counter.
    LoadInterstitial();
}

void AdsManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    LoadInterstitial();
    // Restarts the cool-down from the closing. If 20 seconds ran off the timer while the ad was
    // up, it goes from 40 back to 60.
    _adsTimer = adsTimerOffset;
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    _rewardedLoadAttempt = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const AdErrorInfo&) {
    // Same back-off as for interstitials: consecutive failures wait 2, 4, 8 seconds and so on
    // until a load succeeds.
    ++_rewardedLoadAttempt;
    Invoke([this] { LoadRewardedAd(); }, RetryDelay(_rewardedLoadAttempt));
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const AdErrorInfo&, const AdInfo&) {
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // Only reloads; the cool-down was already restarted when the video was shown.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    // Puts game time back to normal speed. Paying the reward is not done here: AdsListener hears
    // the same mediation event and hands it to its button.
    Time::SetTimeScale(1);
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo&) {}

}  // namespace Pelotrix::Ads
