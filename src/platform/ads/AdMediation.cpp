/*
 * Forwards ad calls to the network held by the current platform services, adding the ad format
 * that the unified Load, IsReady and Show calls need. The network is looked up anew on each call,
 * so a replacement takes effect at once and nothing is cached here. SetSdkKey has to run before
 * InitializeSdk, which reads the stored key at that moment. Results come back through the static
 * events, not through return values.
 */
#include "platform/ads/AdMediation.h"

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace Pelotrix {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // The switch returns for the three enumerators, so only a value cast from outside the
    // enumeration gets here.
    return "unknown";
}

AdNetwork& AdMediation::network() {
    return *Platform::Services::Current().adNetwork;
}

void AdMediation::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // The services give up the former network here, so a reference obtained earlier from network()
    // or Use must not be used afterwards.
    Platform::Services::Current().adNetwork =
        network ? std::move(network) : std::make_unique<ScriptedAdNetwork>();
}

void AdMediation::Attach(Engine& engine) {
    // The hook captures no network but asks for it every frame, so one installed after Attach is
    // updated too.
    engine.AddHook(FramePhase::FrameStart, [] { network().Update(); });
}

void AdMediation::SetSdkKey(const std::string& sdkKey) {
    Platform::Services::Current().adSdkKey = sdkKey;
}

void AdMediation::InitializeSdk() {
    network().Initialize(Platform::Services::Current().adSdkKey);
}

bool AdMediation::IsInitialized() {
    return network().IsInitialized();
}

void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    network().Load(AdFormat::Interstitial, adUnitId);
}

bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
    return network().IsReady(AdFormat::Interstitial, adUnitId);
}

void AdMediation::ShowInterstitial(const std::string& adUnitId) {
    network().Show(AdFormat::Interstitial, adUnitId);
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    network().Load(AdFormat::Rewarded, adUnitId);
}

bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    return network().IsReady(AdFormat::Rewarded, adUnitId);
}

void AdMediation::ShowRewardedAd(const std::string& adUnitId) {
    network().Show(AdFormat::Rewarded, adUnitId);
}

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    network().CreateBanner(adUnitId, position);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    network().SetBannerBackgroundColor(adUnitId, color);
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    network().ShowBanner(adUnitId);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    network().HideBanner(adUnitId);
}

}  // namespace Pelotrix
