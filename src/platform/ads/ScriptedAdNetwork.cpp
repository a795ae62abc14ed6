/*
 * Plays an ad network in step with the frame counter, with no clock or chance involved, so a
 * session can predict each outcome. Initialize and Load record the current frame, and Update
 * completes them in a later one and raises the events. Show puts up a card that stays until the
 * script calls EndShownAd. What was asked for, such as load counts and the banner's colour and
 * visibility, is recorded for the script to read back.
 */
#include "platform/ads/ScriptedAdNetwork.h"

#include <vector>

#include "platform/core/Time.h"

namespace Pelotrix {

ScriptedAdNetwork::~ScriptedAdNetwork() {
    if (_shown)
        _shown->view.Destroy();
    if (_banner)
        _banner->view.Destroy();
}

AdInfo ScriptedAdNetwork::InfoFor(AdFormat format, const std::string& adUnitId) const {
    return AdInfo{adUnitId, format, "Scripted", 0};
}

// Any key is accepted and ignored. Repeated calls change nothing, so the initialized event is
// raised once per network.
void ScriptedAdNetwork::Initialize(const std::string&) {
    if (_initialized || _initPending)
        return;
    _initPending = true;
    _initFrame = Time::frameCount();
}

void ScriptedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    Unit& unit = _units[{format, adUnitId}];
    // Counted before the check below, so requests that are ignored because the unit is pending or
    // ready count as well.
    ++_loadRequests[format];
    // One request at a time per unit, and a loaded ad stays loaded until it is shown.
    if (unit.pending || unit.ready)
        return;
    unit.pending = true;
    // The fill setting is captured here; SetFill changes later loads, not one already pending.
    unit.fills = _fill;
    unit.requestFrame = Time::frameCount();
}

// A load asked for before initialisation may complete and raise its event, but the unit does not
// count as ready until initialisation is done.
bool ScriptedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = _units.find({format, adUnitId});
    return _initialized && it != _units.end() && it->second.ready;
}

void ScriptedAdNetwork::Show(AdFormat format, const std::string& adUnitId) {
    AdInfo info = InfoFor(format, adUnitId);
    auto& failed = format == AdFormat::Rewarded ? AdMediation::OnRewardedAdFailedToDisplayEvent
                                                : AdMediation::OnInterstitialAdFailedToDisplayEvent;
    if (!IsReady(format, adUnitId) || _shown) {
        failed.Raise(adUnitId, AdErrorInfo{kNotReadyCode, "Ad not ready"}, info);
        return;
    }
    _units[{format, adUnitId}].ready = false;
    // No listeners are put on the card's buttons and the close button stays inactive, so presses
    // do nothing: clicks come from ClickShownAd and the end from EndShownAd.
    _shown = Shown{format, adUnitId, AdOverlayView::Build(format)};
    if (format == AdFormat::Rewarded)
        AdMediation::OnRewardedAdDisplayedEvent.Raise(adUnitId, info);
    else
        AdMediation::OnInterstitialDisplayedEvent.Raise(adUnitId, info);
}

std::optional<AdFormat> ScriptedAdNetwork::adOnScreen() const {
    if (!_shown)
        return std::nullopt;
    return _shown->format;
}

bool ScriptedAdNetwork::EndShownAd(bool withReward) {
    if (!_shown)
        return false;
    // Moved out and cleared before the events, so handlers find no ad on screen and may show the
    // next one.
    Shown shown = std::move(*_shown);
    _shown.reset();
    shown.view.Destroy();
    AdInfo info = InfoFor(shown.format, shown.adUnitId);
    if (shown.format == AdFormat::Rewarded) {
        // The reward comes before the hidden event, so a listener that settles things on hiding
        // already knows whether it was earned.
        if (withReward)
            AdMediation::OnRewardedAdReceivedRewardEvent.Raise(shown.adUnitId, AdReward{"reward", 1}, info);
        AdMediation::OnRewardedAdHiddenEvent.Raise(shown.adUnitId, info);
    } else {
        AdMediation::OnInterstitialHiddenEvent.Raise(shown.adUnitId, info);
    }
    return true;
}

// The ad stays on screen after the click, so it can be clicked again or ended.
bool ScriptedAdNetwork::ClickShownAd() {
    if (!_shown)
        return false;
    AdInfo info = InfoFor(_shown->format, _shown->adUnitId);
    if (_shown->format == AdFormat::Rewarded)
        AdMediation::OnRewardedAdClickedEvent.Raise(_shown->adUnitId, info);
    else
        AdMediation::OnInterstitialClickedEvent.Raise(_shown->adUnitId, info);
    return true;
}

void ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (_banner)
        _banner->view.Destroy();
    // The colour repeats the one AdBannerView::Build paints, so bannerBackground() matches the
    // strip before any colour is set; change both together. Neither initialisation nor the shape
    // of the id is checked here.
    _banner = Banner{adUnitId, AdBannerView::Build(position), Color::FromRgb(0x3b2a7a), false};
}

void ScriptedAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    if (!_banner || _banner->adUnitId != adUnitId)
        return;
    // Kept beside the view so that the value can be read back without looking into the scene.
    _banner->background = color;
    _banner->view.SetBackground(color);
}

void ScriptedAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (!_banner || _banner->adUnitId != adUnitId)
        return;
    // The flag records the request and is what bannerVisible() reports; the strip itself is
    // switched separately.
    _banner->visible = true;
    _banner->view.SetVisible(true);
}

void ScriptedAdNetwork::HideBanner(const std::string& adUnitId) {
    if (!_banner || _banner->adUnitId != adUnitId)
        return;
    _banner->visible = false;
    _banner->view.SetVisible(false);
}

std::optional<Color> ScriptedAdNetwork::bannerBackground() const {
    if (!_banner)
        return std::nullopt;
    return _banner->background;
}

// A format that was never requested has no entry and gives 0.
int ScriptedAdNetwork::loadRequests(AdFormat format) const {
    auto it = _loadRequests.find(format);
    return it == _loadRequests.end() ? 0 : it->second;
}

void ScriptedAdNetwork::Update() {
    const int frame = Time::frameCount();
    // The strict comparison forces a wait: a call in frame 10 is still pending if Update runs
    // again in frame 10, and completes in frame 11.
    if (_initPending && frame > _initFrame) {
        _initPending = false;
        _initialized = true;
        AdMediation::OnSdkInitializedEvent.Raise();
    }
    // Outcomes are collected first: a handler may ask for the next load at once.
    struct Done {
        AdFormat format;
        std::string adUnitId;
        bool filled;
    };
    std::vector<Done> done;
    for (auto& [key, unit] : _units) {
        // A load asked for by a handler during this Update carries the current frame number, so it
        // completes in the next frame at the earliest.
        if (!unit.pending || frame <= unit.requestFrame)
            continue;
        unit.pending = false;
        // Set before the events go out, so a handler of the loaded event can call Show directly
        // once the network is initialised.
        unit.ready = unit.fills;
        done.push_back({key.first, key.second, unit.fills});
    }
    for (const Done& d : done) {
        AdInfo info = InfoFor(d.format, d.adUnitId);
        const bool rewarded = d.format == AdFormat::Rewarded;
        if (d.filled) {
            (rewarded ? AdMediation::OnRewardedAdLoadedEvent : AdMediation::OnInterstitialLoadedEvent)
                .Raise(d.adUnitId, info);
        } else {
            (rewarded ? AdMediation::OnRewardedAdLoadFailedEvent : AdMediation::OnInterstitialLoadFailedEvent)
                .Raise(d.adUnitId, AdErrorInfo{kNoFillCode, "No fill"});
        }
    }
}

}  // namespace Pelotrix
