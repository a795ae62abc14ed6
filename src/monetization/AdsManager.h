#pragma once

#include <cstdint>
#include <string>

#include "foundation/PersistentSingleton.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ServiceSettings.h"
#include "platform/core/Event.h"

namespace Pelotrix::Ads {

// The game's one facade over ad mediation: keeps a banner up, keeps one interstitial and one
// rewarded video loaded (failed loads retry after 2, 4, 8 .. 64 seconds), shows an
// interstitial when a location opens once the cool-down has run out, and shows a rewarded
// video when a button asks. Every attempt is reported to analytics. Lives for the whole run,
// so the cool-down carries over from one location to the next.
class AdsManager : public Utils::PersistentSingleton<AdsManager> {
public:
    // Ad unit ids: settings of the build.
    std::string interAd = ServiceSettings::Current().interstitialAdUnitId;
    std::string rewardedAd = ServiceSettings::Current().rewardedAdUnitId;
    std::string bannerAd = ServiceSettings::Current().bannerAdUnitId;
    float adsTimerOffset = 60;  // the interstitial cool-down, seconds of scaled game time

    void ShowInterstitial();
    void ShowRewardedAd();
    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    void LoadInterstitial();
    void LoadRewardedAd();
    void InitializeBannerAds();

    // The retry delay after `attempts` consecutive failed loads: 2^min(6, attempts) seconds.
    static float RetryDelay(int32_t attempts);

    void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                              const AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdErrorInfo& errorInfo,
                                          const AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward,
                                         const AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);

    int32_t interstitialLoadAttempt() const { return _interstitialLoadAttempt; }
    int32_t rewardedLoadAttempt() const { return _rewardedLoadAttempt; }
    float adsTimer() const { return _adsTimer; }
    bool canBeShowed() const { return _canBeShowed; }

protected:
    // Listens for the SDK's start, hands it the key and starts it; the cool-down begins.
    void Start() override;
    // Counts the cool-down down in scaled game time.
    void Update() override;

private:
    void OnSdkInitialized();

    int32_t _interstitialLoadAttempt = 0;
    int32_t _rewardedLoadAttempt = 0;
    float _adsTimer = 0;
    bool _canBeShowed = false;
    std::string _sdkKey = ServiceSettings::Current().sdkKey;

    Subscription _sdkInitialized;
    Subscription _interstitialLoaded, _interstitialLoadFailed, _interstitialDisplayed,
        _interstitialFailedToDisplay, _interstitialClicked, _interstitialHidden;
    Subscription _rewardedLoaded, _rewardedLoadFailed, _rewardedDisplayed, _rewardedFailedToDisplay,
        _rewardedClicked, _rewardedHidden, _rewardedReceivedReward, _rewardedRevenuePaid;
};

}  // namespace Pelotrix::Ads
