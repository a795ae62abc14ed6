#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Event.h"
#include "platform/render/Color.h"

namespace Pelotrix {

class Engine;

enum class AdFormat { Interstitial, Rewarded, Banner };

// "interstitial", "rewarded", "banner".
std::string_view AdFormatName(AdFormat format);

enum class BannerPosition { BottomCenter, TopCenter };

// What the network tells about the ad a callback concerns.
struct AdInfo {
    std::string adUnitIdentifier;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double revenue = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// An ad network behind the mediation facade. Implementations report every outcome through
// AdMediation's callbacks, on the main thread, from their calls or from Update.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Reports OnSdkInitializedEvent once it is ready; a network that refuses the key never does.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    // Once per frame, at the start of the frame.
    virtual void Update() {}
};

// The game's door to ad mediation: the calls an ad SDK offers and its callbacks as static
// events. Every call goes to the installed network (a scripted one until the program installs
// another); the network and the key are among the engine's platform services. Keys and ad unit ids pass
// through; nothing here logs or shows them.
class AdMediation {
public:
    static inline Event<> OnSdkInitializedEvent;

    static inline Event<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    static inline Event<const std::string&, const AdErrorInfo&> OnInterstitialLoadFailedEvent;
    static inline Event<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
    static inline Event<const std::string&, const AdErrorInfo&, const AdInfo&>
        OnInterstitialAdFailedToDisplayEvent;
    static inline Event<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
    static inline Event<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;

    static inline Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    static inline Event<const std::string&, const AdErrorInfo&> OnRewardedAdLoadFailedEvent;
    static inline Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    static inline Event<const std::string&, const AdErrorInfo&, const AdInfo&>
        OnRewardedAdFailedToDisplayEvent;
    static inline Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    static inline Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;
    static inline Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    static inline Event<const std::string&, const AdReward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;

    static void SetSdkKey(const std::string& sdkKey);
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);

    // Runs the network's Update at the start of every frame of this engine.
    static void Attach(Engine& engine);

    static AdNetwork& network();
    // Installs a network and returns it; null restores a fresh scripted network.
    template <typename T, typename... Args>
    static T& Use(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *owned;
        SetNetwork(std::move(owned));
        return installed;
    }
    static void SetNetwork(std::unique_ptr<AdNetwork> network);
};

}  // namespace Pelotrix
