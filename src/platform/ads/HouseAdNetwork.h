#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/ServiceSettings.h"

namespace Pelotrix {

// The network of the play build: the game's own house ads. An interstitial is a full-screen
// card with a close button; a rewarded video is a card with a countdown, after which the
// reward arrives and the card can be closed; the banner is a strip at the bottom centre.
// Loads take a short random time and fail at a set rate, so the game's retries really happen.
// Times are unscaled: an ad runs at the device's pace whatever the game's time scale.
//
// It refuses to start (one log line naming each malformed setting, never its value) unless
// the SDK key it is given and the three ad unit ids of its settings are well formed.
class HouseAdNetwork final : public AdNetwork {
public:
    struct Options {
        float failureRate = 0.25f;
        float minLoadSeconds = 0.4f;
        float maxLoadSeconds = 2.0f;
        float rewardSeconds = 5;
        float initSeconds = 0.2f;
    };
    static constexpr int kNoFillCode = 204;
    static constexpr int kMalformedUnitCode = -5603;
    static constexpr int kNotReadyCode = -24;

    explicit HouseAdNetwork(ServiceSettings settings);
    HouseAdNetwork(ServiceSettings settings, Options options);
    ~HouseAdNetwork() override;  // takes its card and banner off the screen

    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void Update() override;

    bool refused() const { return _refused; }
    std::optional<AdFormat> adOnScreen() const;
    // Seconds until the reward of the rewarded card on screen; 0 once it has been paid.
    float rewardSecondsLeft() const;
    const AdOverlayView* overlay() const { return _shown ? &_shown->view : nullptr; }

private:
    struct Unit {
        bool ready = false;
        bool pending = false;
        bool fills = false;
        double completesAt = 0;
    };
    struct Shown {
        AdFormat format;
        std::string adUnitId;
        AdOverlayView view;
        double shownAt = 0;
        bool rewarded = false;
    };

    AdInfo InfoFor(AdFormat format, const std::string& adUnitId) const;
    void CloseShown();
    void UpdateShown(double now);

    ServiceSettings _settings;
    Options _options;
    bool _initialized = false;
    bool _refused = false;
    std::optional<double> _initAt;
    std::map<std::pair<AdFormat, std::string>, Unit> _units;
    std::optional<Shown> _shown;
    std::optional<std::string> _bannerUnit;
    AdBannerView _banner;
};

}  // namespace Pelotrix
