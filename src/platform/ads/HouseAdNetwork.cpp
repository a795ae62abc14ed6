/*
 * Simulates an ad network with timers on unscaled time. Initialize and Load only note when they
 * will finish; Update, which must run every frame, compares those times with the clock and raises
 * the events. Show turns a ready unit into the single card on screen, UpdateShown runs its
 * countdown and pays the reward, and CloseShown ends it. State is changed before the matching
 * event is raised, because handlers may call straight back into the network.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

HouseAdNetwork::HouseAdNetwork(ServiceSettings settings) : HouseAdNetwork(std::move(settings), Options{}) {}

HouseAdNetwork::HouseAdNetwork(ServiceSettings settings, Options options)
    : _settings(std::move(settings)), _options(options) {}

// Takes the views down without raising a hidden event, so listeners are not told that a shown ad
// has ended.
HouseAdNetwork::~HouseAdNetwork() {
    if (_shown)
        _shown->view.Destroy();
    _banner.Destroy();
}

AdInfo HouseAdNetwork::InfoFor(AdFormat format, const std::string& adUnitId) const {
    return AdInfo{adUnitId, format, "House", 0};
}

void HouseAdNetwork::Initialize(const std::string& sdkKey) {
    // Only the first call counts: a start under way, finished or refused is not repeated. A
    // refusal lasts for the life of this object, even if a good key follows.
    if (_initialized || _initAt || _refused)
        return;
    // The key given here replaces the one in a copy of the settings, so one check covers it
    // together with the ad unit ids.
    ServiceSettings checked = _settings;
    checked.sdkKey = sdkKey;
    std::vector<std::string> malformed = checked.MalformedAdSettings();
    if (!malformed.empty()) {
        _refused = true;
        for (const std::string& setting : malformed)
            Debug::LogError("Ads: " + setting + " is missing or malformed; ads are off for this run");
        return;
    }
    // The network is not ready yet; Update sets _initialized and raises the event once this time
    // has passed.
    _initAt = Time::unscaledTimeAsDouble() + _options.initSeconds;
}

void HouseAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    // A load before initialisation is dropped without any event, so callers should wait for
    // OnSdkInitializedEvent.
    if (!_initialized)
        return;
    if (!ServiceSettings::IsAdUnitIdShape(adUnitId)) {
        // This failure is raised before Load returns, unlike a missing fill, which arrives from
        // Update.
        AdErrorInfo error{kMalformedUnitCode, "Malformed ad unit id"};
        (format == AdFormat::Rewarded ? AdMediation::OnRewardedAdLoadFailedEvent
                                      : AdMediation::OnInterstitialLoadFailedEvent)
            .Raise(adUnitId, error);
        return;
    }
    Unit& unit = _units[{format, adUnitId}];
    // A unit has at most one load under way, and a loaded ad is kept until shown. The repeated
    // request raises no event of its own.
    if (unit.pending || unit.ready)
        return;
    unit.pending = true;
    // The outcome is drawn now and revealed later. With a failureRate of 0.25, a draw of 0.1 fails
    // and one of 0.25 or 0.6 fills.
    unit.fills = Random::Value() >= _options.failureRate;
    // Sorting the bounds lets the options come in either order: a minimum of 2 and a maximum of
    // 0.4 still give 0.4 to 2 seconds.
    float low = std::min(_options.minLoadSeconds, _options.maxLoadSeconds);
    float high = std::max(_options.minLoadSeconds, _options.maxLoadSeconds);
    unit.completesAt = Time::unscaledTimeAsDouble() + Random::Range(low, high);
}

bool HouseAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    // Uses find, since indexing would add an empty unit for every id asked about and is not
    // possible in a const method.
    auto it = _units.find({format, adUnitId});
    return _initialized && it != _units.end() && it->second.ready;
}

void HouseAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    AdInfo info = InfoFor(format, adUnitId);
    // Only one card can be up at a time, so a ready ad is refused too while another shows; it
    // stays ready for a later try.
    if (!IsReady(format, adUnitId) || _shown) {
        (format == AdFormat::Rewarded ? AdMediation::OnRewardedAdFailedToDisplayEvent
                                      : AdMediation::OnInterstitialAdFailedToDisplayEvent)
            .Raise(adUnitId, AdErrorInfo{kNotReadyCode, "Ad not ready"}, info);
        return;
    }
    // Showing uses the ad up. The unit can be loaded again at once, even while its card is still
    // on screen.
    _units[{format, adUnitId}].ready = false;
    _shown = Shown{format, adUnitId, AdOverlayView::Build(format), Time::unscaledTimeAsDouble(), false};
    AdOverlayView& view = _shown->view;
    // The card's buttons live as long as the card; the network outlives both.
    view.card->onClick.AddListener([this, format, adUnitId] {
        (format == AdFormat::Rewarded ? AdMediation::OnRewardedAdClickedEvent
                                      : AdMediation::OnInterstitialClickedEvent)
            .Raise(adUnitId, InfoFor(format, adUnitId));
    });
    view.close->onClick.AddListener([this] { CloseShown(); });
    if (format == AdFormat::Rewarded) {
        // Writes the first countdown text right away, "Reward in 5" with the default options,
        // instead of leaving the line blank until the next Update.
        UpdateShown(_shown->shownAt);
        AdMediation::OnRewardedAdDisplayedEvent.Raise(adUnitId, info);
    } else {
        view.SetClosable(true);
        AdMediation::OnInterstitialDisplayedEvent.Raise(adUnitId, info);
    }
}

std::optional<AdFormat> HouseAdNetwork::adOnScreen() const {
    if (!_shown)
        return std::nullopt;
    return _shown->format;
}

// Gives 0 as well when no card is up or the card is an interstitial. The clamp covers the moment
// when time has run out but Update has not yet paid.
float HouseAdNetwork::rewardSecondsLeft() const {
    if (!_shown || _shown->format != AdFormat::Rewarded || _shown->rewarded)
        return 0;
    double left = _shown->shownAt + _options.rewardSeconds - Time::unscaledTimeAsDouble();
    return static_cast<float>(std::max(0.0, left));
}

void HouseAdNetwork::CloseShown() {
    if (!_shown)
        return;
    // The record is moved out and cleared before the event, so a handler can already show the next
    // ad, and the id passed to it stays valid.
    Shown shown = std::move(*_shown);
    _shown.reset();
    shown.view.Destroy();
    AdInfo info = InfoFor(shown.format, shown.adUnitId);
    if (shown.format == AdFormat::Rewarded)
        AdMediation::OnRewardedAdHiddenEvent.Raise(shown.adUnitId, info);
    else
        AdMediation::OnInterstitialHiddenEvent.Raise(shown.adUnitId, info);
}

// Called from Update each frame and once from Show. It does nothing more for an interstitial or
// after the reward has been paid.
void HouseAdNetwork::UpdateShown(double now) {
    if (!_shown)
        return;
    if (!_shown->view.root) {
        // Something else removed the card: the ad is over without its reward.
        CloseShown();
        return;
    }
    if (_shown->format != AdFormat::Rewarded || _shown->rewarded)
        return;
    double left = _shown->shownAt + _options.rewardSeconds - now;
    if (left > 0) {
        // Rounding up keeps the text from reading 0 while time remains: shown at 10.0 with 5
        // seconds to run, at 12.3 there are 2.7 left and it says 3.
        if (Text* text = _shown->view.countdown.Get())
            text->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
        return;
    }
    // Set before the event so that the reward is paid once per card, even if a handler leads back
    // here.
    _shown->rewarded = true;
    if (Text* text = _shown->view.countdown.Get())
        text->text = "Reward earned!";
    _shown->view.SetClosable(true);
    // Copied because a handler may end the ad, which clears _shown and the id inside it.
    std::string adUnitId = _shown->adUnitId;
    AdMediation::OnRewardedAdReceivedRewardEvent.Raise(adUnitId, AdReward{"reward", 1},
                                                       InfoFor(AdFormat::Rewarded, adUnitId));
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (!_initialized || !ServiceSettings::IsAdUnitIdShape(adUnitId))
        return;
    // There is one banner at a time, whatever its id. On the first call the view is still empty
    // and Destroy does nothing.
    _banner.Destroy();
    _banner = AdBannerView::Build(position);
    _bannerUnit = adUnitId;
}

void HouseAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    // While no banner exists _bannerUnit is empty and equals no id, so calls for unknown units are
    // ignored.
    if (_bannerUnit == adUnitId)
        _banner.SetBackground(color);
}

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (_bannerUnit == adUnitId)
        _banner.SetVisible(true);
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    if (_bannerUnit == adUnitId)
        _banner.SetVisible(false);
}

void HouseAdNetwork::Update() {
    // Read once, so that initialisation, loads and the countdown are all judged against the same
    // instant.
    const double now = Time::unscaledTimeAsDouble();
    if (_initAt && now >= *_initAt) {
        _initAt.reset();
        _initialized = true;
        Debug::Log("Ads: house ads ready");
        AdMediation::OnSdkInitializedEvent.Raise();
    }
    struct Done {
        AdFormat format;
        std::string adUnitId;
        bool filled;
    };
    // Finished loads are gathered first and reported after the loop, since a handler may call Load
    // or Show and change _units during the walk.
    std::vector<Done> done;
    for (auto& [key, unit] : _units) {
        if (!unit.pending || now < unit.completesAt)
            continue;
        unit.pending = false;
        unit.ready = unit.fills;
        done.push_back({key.first, key.second, unit.fills});
    }
    for (const Done& d : done) {
        const bool rewarded = d.format == AdFormat::Rewarded;
        if (d.filled) {
            (rewarded ? AdMediation::OnRewardedAdLoadedEvent : AdMediation::OnInterstitialLoadedEvent)
                .Raise(d.adUnitId, InfoFor(d.format, d.adUnitId));
        } else {
            (rewarded ? AdMediation::OnRewardedAdLoadFailedEvent : AdMediation::OnInterstitialLoadFailedEvent)
                .Raise(d.adUnitId, AdErrorInfo{kNoFillCode, "No fill"});
        }
    }
    UpdateShown(now);
}

}  // namespace Pelotrix
