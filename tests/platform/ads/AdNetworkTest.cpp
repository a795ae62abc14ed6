/*
 * Drives the ad networks through the AdMediation facade and checks which callbacks come back, in
 * what order, along with readiness and what is on screen. The fixture attaches the facade to the
 * test engine, a test puts one network behind it, and CallbackLog turns the events into lines of
 * text that Take hands over and clears. Answers that take time arrive while the engine runs
 * frames, so the tests alternate requests, frames and Take. A Take left out would let earlier
 * lines into the next comparison. A large button beneath the ads shows whether a tap got through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace Pelotrix::Testing {
namespace {

// The house network accepts a key of this length; the 11 characters of "tooShortKey" further down
// are refused.
const std::string kSdkKey(86, 'k');
// Sixteen hex digits, the form of ad unit id the house network accepts. The three ids differ at
// the end, so a log line shows which unit it came from.
const std::string kInter = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";
const std::string kBanner = "00000000000000c3";

// Settings in which the key and the ids are well formed, so a test can spoil one field of its copy
// and know what caused a refusal.
ServiceSettings GoodSettings() {
    return ServiceSettings{kSdkKey, kInter, kRewarded, kBanner, "DevKey", "AppId"};
}

// Every callback of the mediation facade, as "<callback> <ad unit>".
class CallbackLog {
public:
    CallbackLog() {
        // The outer call fixes the label and the inner lambda takes the ad unit id, swallowing
        // whatever further arguments an event carries. The label is kept as a bare pointer, which
        // holds because only string literals are passed. The handlers also capture this, so the
        // log must stay where it was constructed.
        auto note = [this](const char* what) {
            return [this, what](const std::string& id, auto&&...) {
                lines.push_back(std::string(what) + " " + id);
            };
        };
        // Handled apart from the others because this event carries no ad unit id.
        _subs.emplace_back(AdMediation::OnSdkInitializedEvent, [this] { lines.push_back("initialized"); });
        _subs.emplace_back(AdMediation::OnInterstitialLoadedEvent, note("inter loaded"));
        _subs.emplace_back(AdMediation::OnInterstitialLoadFailedEvent, note("inter load failed"));
        _subs.emplace_back(AdMediation::OnInterstitialDisplayedEvent, note("inter displayed"));
        _subs.emplace_back(AdMediation::OnInterstitialAdFailedToDisplayEvent, note("inter display failed"));
        _subs.emplace_back(AdMediation::OnInterstitialClickedEvent, note("inter clicked"));
        _subs.emplace_back(AdMediation::OnInterstitialHiddenEvent, note("inter hidden"));
        _subs.emplace_back(AdMediation::OnRewardedAdLoadedEvent, note("rewarded loaded"));
        _subs.emplace_back(AdMediation::OnRewardedAdLoadFailedEvent, note("rewarded load failed"));
        _subs.emplace_back(AdMediation::OnRewardedAdDisplayedEvent, note("rewarded displayed"));
        _subs.emplace_back(AdMediation::OnRewardedAdFailedToDisplayEvent, note("rewarded display failed"));
        _subs.emplace_back(AdMediation::OnRewardedAdClickedEvent, note("rewarded clicked"));
        _subs.emplace_back(AdMediation::OnRewardedAdHiddenEvent, note("rewarded hidden"));
        _subs.emplace_back(AdMediation::OnRewardedAdReceivedRewardEvent, note("rewarded reward"));
    }
    // Leaves the log empty, so the next check sees only what came after this one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;

private:
    // Declared after lines and therefore destroyed before it, so the handlers' target outlives the
    // subscriptions.
    std::vector<Subscription> _subs;
};

class AdNetworkTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AdMediation::Attach(engine);
        // A fixed seed makes whatever is drawn from Random repeat from run to run.
        Random::Seed(7);
        // A button filling the screen's top half, beneath wherever an ad card shows.
        GameObject& canvas = MakeCanvas("Game");
        // The rectangle spans y 0 to 960, so the taps at y 400 land on this button when no ad is
        // in the way.
        RectTransform& below = Box("Below", canvas, Rect{0, 0, 1080, 960});
        below.gameObject().AddComponent<UiImage>();
        below.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicksBelow; });
        engine.RunFrame();
    }
    ScriptedAdNetwork& Scripted() { return AdMediation::Use<ScriptedAdNetwork>(); }
    // The settings are well formed; a test that depends on failures, load times or the reward's
    // length sets them in the options.
    HouseAdNetwork& House(HouseAdNetwork::Options options = {}) {
        return AdMediation::Use<HouseAdNetwork>(GoodSettings(), options);
    }
    // The screen point of an active object's centre.
    Vector2 CentreOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        EXPECT_NE(object, nullptr) << name;
        // A missing object fails the expectation but yields the origin, so the test goes on and
        // reports instead of crashing on null.
        return object ? object->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2{};
    }

    CallbackLog log;
    int clicksBelow = 0;
};

// The fill at the moment of the request decides the outcome, though the callback comes a frame
// later. The interstitial is asked for without fill and fails; the rewarded ad is asked for with
// fill and loads, although the fill is off again by the time the frame runs.
TEST_F(AdNetworkTest, ScriptedLoadsCompleteInTheNextFrameAsTheFillWasWhenAskedFor) {
    ScriptedAdNetwork& network = Scripted();
    AdMediation::InitializeSdk();
    EXPECT_FALSE(AdMediation::IsInitialized());
    engine.RunFrame();
    ASSERT_TRUE(AdMediation::IsInitialized());
    EXPECT_EQ(log.Take(), std::vector<std::string>{"initialized"});

    AdMediation::LoadInterstitial(kInter);  // no fill at the start
    network.SetFill(true);
    AdMediation::LoadRewardedAd(kRewarded);
    network.SetFill(false);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(AdMediation::IsRewardedAdReady(kRewarded));
    engine.RunFrame();
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{"inter load failed " + kInter, "rewarded loaded " + kRewarded}));
    EXPECT_FALSE(AdMediation::IsInterstitialReady(kInter));
    EXPECT_TRUE(AdMediation::IsRewardedAdReady(kRewarded));
    // A second frame brings nothing more: a request is answered once.
    engine.RunFrame();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(AdNetworkTest, ScriptedAdsStayOnScreenBehindABlockingCardUntilEnded) {
    // The flag matters to the rewarded format alone: with it the reward line comes before the
    // hidden line. An interstitial reports just hidden either way.
    const struct {
        AdFormat format;
        bool withReward;
        std::vector<std::string> ending;
    } cases[] = {
        {AdFormat::Rewarded, true, {"rewarded reward " + kRewarded, "rewarded hidden " + kRewarded}},
        {AdFormat::Rewarded, false, {"rewarded hidden " + kRewarded}},
        {AdFormat::Interstitial, true, {"inter hidden " + kInter}},
        {AdFormat::Interstitial, false, {"inter hidden " + kInter}},
    };
    ScriptedAdNetwork& network = Scripted();
    network.SetFill(true);
    AdMediation::InitializeSdk();
    engine.RunFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AdFormatName(c.format)) + (c.withReward ? " ended with reward" : " closed"));
        const bool rewarded = c.format == AdFormat::Rewarded;
        const std::string& unit = rewarded ? kRewarded : kInter;
        // Showing uses up the loaded ad, so each round has to load again.
        network.Load(c.format, unit);
        engine.RunFrame();
        log.Take();
        network.Show(c.format, unit);
        EXPECT_EQ(log.Take(),
                  std::vector<std::string>{(rewarded ? "rewarded displayed " : "inter displayed ") + unit});
        EXPECT_EQ(network.adOnScreen(), c.format);
        EXPECT_FALSE(network.IsReady(c.format, unit));
        ASSERT_NE(GameObject::Find("AdOverlay"), nullptr);
        // The same tap is made twice: blocked while the ad is up, so the count stays 0, and let
        // through once the overlay is gone, so it becomes 1.
        Tap({540, 400});
        EXPECT_EQ(clicksBelow, 0);
        ASSERT_TRUE(network.EndShownAd(c.withReward));
        EXPECT_EQ(log.Take(), c.ending);
        EXPECT_FALSE(network.adOnScreen().has_value());
        // The ad counts as ended at once; the frame lets the removal of its overlay take effect
        // before the search and the second tap.
        engine.RunFrame();
        EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
        Tap({540, 400});
        EXPECT_EQ(clicksBelow, 1);
        clicksBelow = 0;
    }
    // With no ad on screen there is nothing to end, which the return value reports.
    EXPECT_FALSE(network.EndShownAd(true));
}

TEST_F(AdNetworkTest, ShowingAnAdThatIsNotReadyFailsToDisplay) {
    ScriptedAdNetwork& network = Scripted();
    AdMediation::InitializeSdk();
    engine.RunFrame();
    log.Take();
    // Nothing was loaded, so both calls are refused. The failure callbacks come within the calls
    // themselves: no frame runs before Take.
    AdMediation::ShowRewardedAd(kRewarded);
    AdMediation::ShowInterstitial(kInter);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"rewarded display failed " + kRewarded,
                                                    "inter display failed " + kInter}));
    EXPECT_FALSE(network.adOnScreen().has_value());
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
}

TEST_F(AdNetworkTest, HouseAdsRefuseToStartWhenASettingIsMalformedAndSayWhichOne) {
    ServiceSettings settings = GoodSettings();
    // Also sixteen characters long, so it is refused for its characters and not for its length.
    settings.rewardedAdUnitId = "NOT-HEX-00000000";
    AdMediation::Use<HouseAdNetwork>(settings);
    Debug::TakeLines();
    // This key is the one judged, even though the settings passed to the network hold a well
    // formed one.
    AdMediation::SetSdkKey("tooShortKey");
    AdMediation::InitializeSdk();
    engine.RunFor(2);
    EXPECT_FALSE(AdMediation::IsInitialized());
    EXPECT_TRUE(log.Take().empty());
    auto lines = Debug::TakeLines();
    // Stops on a wrong count, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("the SDK key"), std::string::npos);
    EXPECT_NE(lines[1].find("the rewarded ad unit id"), std::string::npos);
    // A message names the setting at fault but must not repeat its value, which would put a key
    // into the log.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("tooShortKey"), std::string::npos);
        EXPECT_EQ(line.find("NOT-HEX"), std::string::npos);
    }
    // After a refused start a load is dropped without a callback, not even a failure.
    AdMediation::LoadRewardedAd(kRewarded);
    engine.RunFor(3);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(AdNetworkTest, HouseLoadsTakeTimeAndFailAtTheirRate) {
    // Rates 0 and 1 leave nothing to chance, so the outcome does not depend on the seed.
    const struct {
        float failureRate;
        const char* outcome;
    } cases[] = {{0, "rewarded loaded "}, {1, "rewarded load failed "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failureRate);
        HouseAdNetwork::Options options;
        options.failureRate = c.failureRate;
        options.minLoadSeconds = 0.5f;
        options.maxLoadSeconds = 1.0f;
        House(options);
        AdMediation::SetSdkKey(kSdkKey);
        AdMediation::InitializeSdk();
        engine.RunFor(0.5);
        ASSERT_TRUE(AdMediation::IsInitialized());
        log.Take();
        AdMediation::LoadRewardedAd(kRewarded);
        // 0.45 seconds fall short of the 0.5 minimum, so no answer may be there yet. The 0.6 that
        // follow make 1.05, past the 1.0 maximum, so by then it must be.
        engine.RunFor(0.45);
        EXPECT_TRUE(log.Take().empty());  // not before the shortest load time
        engine.RunFor(0.6);
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.outcome + kRewarded});
        EXPECT_EQ(AdMediation::IsRewardedAdReady(kRewarded), c.failureRate == 0);
    }
}

TEST_F(AdNetworkTest, HouseLoadsOfAMalformedUnitFailAtOnce) {
    House();
    AdMediation::SetSdkKey(kSdkKey);
    AdMediation::InitializeSdk();
    engine.RunFor(0.5);
    log.Take();
    // Four digits do not make an ad unit id. The failure comes within the call, without the wait
    // of an ordinary load.
    AdMediation::LoadInterstitial("0000");
    EXPECT_EQ(log.Take(), std::vector<std::string>{"inter load failed 0000"});
}

class HouseCardTest : public AdNetworkTest {
protected:
    // Leaves the test with a loaded ad and an empty log. The options keep the default load times,
    // which the 2.5 seconds must outlast: a longer default would leave the ad not ready and the
    // show would fail.
    HouseAdNetwork& Ready(AdFormat format, float rewardSeconds = 5) {
        HouseAdNetwork::Options options;
        options.failureRate = 0;
        options.rewardSeconds = rewardSeconds;
        HouseAdNetwork& network = House(options);
        AdMediation::SetSdkKey(kSdkKey);
        AdMediation::InitializeSdk();
        engine.RunFor(0.5);
        network.Load(format, format == AdFormat::Rewarded ? kRewarded : kInter);
        engine.RunFor(2.5);
        log.Take();
        return network;
    }
    // Find passes over inactive objects, so a close button that exists but is hidden counts as not
    // shown.
    bool CloseShown() { return GameObject::Find("AdOverlayClose") != nullptr; }
};

TEST_F(HouseCardTest, ARewardedCardCountsDownThenPaysAndOnlyThenCanBeClosed) {
    HouseAdNetwork& network = Ready(AdFormat::Rewarded, 3);
    Time::SetTimeScale(0);  // the countdown runs on the device's time
    AdMediation::ShowRewardedAd(kRewarded);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"rewarded displayed " + kRewarded});
    engine.RunFrame();
    ASSERT_NE(network.overlay(), nullptr);
    EXPECT_EQ(network.overlay()->countdown->text, "Reward in 3");
    EXPECT_FALSE(CloseShown());
    Tap({40, 400});  // on the backdrop beside the card, above the game's button
    EXPECT_EQ(clicksBelow, 0);
    engine.RunFor(1.5);
    // Half of the 3 seconds is left, and 1.5 is shown rounded up as 2.
    EXPECT_EQ(network.overlay()->countdown->text, "Reward in 2");
    EXPECT_TRUE(log.Take().empty());
    // Now 3.1 seconds have passed, just over the 3 the reward needs.
    engine.RunFor(1.6);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"rewarded reward " + kRewarded});
    EXPECT_FLOAT_EQ(network.rewardSecondsLeft(), 0);
    ASSERT_TRUE(CloseShown());
    // The reward was already paid when the countdown ended, so closing adds only the hidden line.
    Tap(CentreOf("AdOverlayClose"));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"rewarded hidden " + kRewarded});
    engine.RunFrame();
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
    EXPECT_FALSE(network.adOnScreen().has_value());
    // The scale is set through a static call, so it is put back instead of being left at 0 for
    // later tests.
    Time::SetTimeScale(1);
}

TEST_F(HouseCardTest, AnInterstitialCardClosesAtOnceAndAPressOnTheCardIsAClick) {
    HouseAdNetwork& network = Ready(AdFormat::Interstitial);
    AdMediation::ShowInterstitial(kInter);
    engine.RunFrame();
    EXPECT_EQ(network.adOnScreen(), AdFormat::Interstitial);
    ASSERT_TRUE(CloseShown());
    // A press on the title reports a click and leaves the card up; the second tap is what closes
    // it.
    Tap(CentreOf("AdOverlayTitle"));
    Tap(CentreOf("AdOverlayClose"));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"inter displayed " + kInter, "inter clicked " + kInter,
                                                    "inter hidden " + kInter}));
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(HouseCardTest, ACardRemovedByAnythingElseEndsItsAdWithoutAReward) {
    HouseAdNetwork& network = Ready(AdFormat::Rewarded);
    AdMediation::ShowRewardedAd(kRewarded);
    log.Take();
    // Removes the card without going through its close button. The 5 seconds of the countdown have
    // not passed, so hidden comes with no reward before it.
    Object::Destroy(GameObject::Find("AdOverlay"));
    engine.RunFrames(2);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"rewarded hidden " + kRewarded});
    EXPECT_FALSE(network.adOnScreen().has_value());
}

TEST_F(HouseCardTest, TheBannerIsAStripAtTheBottomCentreThatTakesNoTaps) {
    // Covers y 1700 to 1920 over the full width, so the strip lies on top of it and would swallow
    // the tap at y 1880 if it took taps.
    RectTransform& bottom = Box("BottomButton", *GameObject::Find("Game"), Rect{0, 1700, 1080, 220});
    bottom.gameObject().AddComponent<UiImage>();
    int bottomClicks = 0;
    bottom.gameObject().AddComponent<Button>().onClick.AddListener([&] { ++bottomClicks; });
    House();
    AdMediation::SetSdkKey(kSdkKey);
    AdMediation::InitializeSdk();
    engine.RunFor(0.5);
    AdMediation::CreateBanner(kBanner, BannerPosition::BottomCenter);
    engine.RunFrame();
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);  // created hidden
    AdMediation::ShowBanner(kBanner);
    engine.RunFrame();
    GameObject* strip = GameObject::Find("AdBannerStrip");
    ASSERT_NE(strip, nullptr);
    Rect rect = strip->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(rect.Center().x, 540);
    // Here y grows downward: top plus height is the strip's lower edge, which must meet the
    // screen's at 1920.
    EXPECT_NEAR(rect.Position().y + rect.Size().y, 1920, 0.5f);
    EXPECT_NEAR(rect.Size().y, AdBannerView::kHeight, 0.5f);
    Tap({540, 1880});
    EXPECT_EQ(bottomClicks, 1);
    AdMediation::HideBanner(kBanner);
    engine.RunFrame();
    EXPECT_EQ(GameObject::Find("AdBannerStrip"), nullptr);
}

}  // namespace
}  // namespace Pelotrix::Testing
