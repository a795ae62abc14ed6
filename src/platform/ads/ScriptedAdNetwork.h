#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdOverlay.h"

namespace Pelotrix {

// The network of scripted sessions and tests. Initialisation and every load complete in the
// frame after the call; a load succeeds when the fill setting was on at the moment it was asked
// for (off at the start). A shown ad stays on screen, behind the "AdOverlay" card, until
// EndShownAd ends it.
class ScriptedAdNetwork final : public AdNetwork {
public:
    static constexpr int kNoFillCode = 204;
    static constexpr int kNotReadyCode = -24;

    ScriptedAdNetwork() = default;
    ~ScriptedAdNetwork() override;  // takes its card and banner off the screen

    void SetFill(bool fill) { _fill = fill; }
    bool fill() const { return _fill; }

    std::optional<AdFormat> adOnScreen() const;
    // Ends the ad on screen: a rewarded one pays its reward first when `withReward` (an
    // interstitial has none), then it is hidden. False when no ad is on screen.
    bool EndShownAd(bool withReward);
    // Raises the click callback of the ad on screen; false when none is.
    bool ClickShownAd();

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

    bool bannerVisible() const { return _banner && _banner->visible; }
    std::optional<Color> bannerBackground() const;
    int loadRequests(AdFormat format) const;

private:
    struct Unit {
        bool ready = false;
        bool pending = false;
        bool fills = false;
        int requestFrame = 0;
    };
    struct Shown {
        AdFormat format;
        std::string adUnitId;
        AdOverlayView view;
    };
    struct Banner {
        std::string adUnitId;
        AdBannerView view;
        Color background;
        bool visible = false;
    };

    AdInfo InfoFor(AdFormat format, const std::string& adUnitId) const;

    bool _fill = false;
    bool _initialized = false;
    bool _initPending = false;
    int _initFrame = 0;
    std::map<std::pair<AdFormat, std::string>, Unit> _units;
    std::map<AdFormat, int> _loadRequests;
    std::optional<Shown> _shown;
    std::optional<Banner> _banner;
};

}  // namespace Pelotrix
