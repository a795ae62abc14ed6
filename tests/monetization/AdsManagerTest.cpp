#include <gtest/gtest.h>

#include <vector>

#include "tests/monetization/MonetizationFixture.h"

namespace Pelotrix::Testing {
namespace {

using Ads::AdsManager;

TEST(AdsManagerRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
    const struct {
        int attempts;
        float seconds;
    } cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {50, 64}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AdsManager::RetryDelay(c.attempts), c.seconds) << c.attempts << " attempts";
}

class AdsManagerTest : public MonetizationTest {
protected:
    // Game time of every rewarded load request and failure, frame by frame, for `seconds`.
    struct Trace {
        std::vector<double> requests;
        std::vector<double> failures;
    };
    Trace TraceRewardedLoads(double seconds) {
        Trace trace;
        Subscription failed(
            AdMediation::OnRewardedAdLoadFailedEvent,
            [&](const std::string&, const AdErrorInfo&) { trace.failures.push_back(Time::timeAsDouble()); });
        int seen = network->loadRequests(AdFormat::Rewarded);
        const double end = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < end) {
            engine.RunFrame();
            for (int now = network->loadRequests(AdFormat::Rewarded); seen < now; ++seen)
                trace.requests.push_back(Time::timeAsDouble());
        }
        return trace;
    }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(AdsManagerTest, FailedRewardedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessResetsTheDelay) {
    AdsManager& manager = MakeManager();
    Trace trace = TraceRewardedLoads(14.5);
    // The first load and three retries, each asked for its delay after the failure before it;
    // the third retry fails as well.
    ASSERT_EQ(trace.requests.size(), 4u);
    ASSERT_EQ(trace.failures.size(), 4u);
    const double delays[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(trace.requests[i + 1] - trace.failures[i], delays[i], 1.5 * kFrame) << "retry " << i + 1;
    EXPECT_EQ(manager.rewardedLoadAttempt(), 4);

    // The next retry (16 s after that failure) fills and resets the count.
    network->SetFill(true);
    Seconds(17);
    EXPECT_TRUE(manager.IsRewardedReady());
    EXPECT_EQ(manager.rewardedLoadAttempt(), 0);

    // Showing asks for the next video at once; that load fails and is retried after 2 s again.
    network->SetFill(false);
    manager.ShowRewardedAd();
    Trace after = TraceRewardedLoads(2.5);
    ASSERT_GE(after.failures.size(), 1u);
    ASSERT_EQ(after.requests.size(), 1u);
    EXPECT_NEAR(after.requests[0] - after.failures[0], 2, 1.5 * kFrame);
}

TEST_F(AdsManagerTest, InterstitialLoadFailuresCountAndRetryOnTheirOwn) {
    AdsManager& manager = MakeManager();
    Seconds(7.5);  // failures at the start, after 2 s and after 4 s more
    EXPECT_EQ(manager.interstitialLoadAttempt(), 3);
    EXPECT_EQ(network->loadRequests(AdFormat::Interstitial), 3);
    network->SetFill(true);
    Seconds(8.5);
    EXPECT_TRUE(manager.IsInterstitialReady());
    EXPECT_EQ(manager.interstitialLoadAttempt(), 0);
}

TEST_F(AdsManagerTest, StartsTheSdkWithATransparentBannerAtTheBottomAndLoadsBothKinds) {
    MakeManager();
    network->SetFill(true);
    StartAds();
    EXPECT_TRUE(network->bannerVisible());
    ASSERT_TRUE(network->bannerBackground().has_value());
    EXPECT_EQ(*network->bannerBackground(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(network->loadRequests(AdFormat::Interstitial), 1);
    EXPECT_EQ(network->loadRequests(AdFormat::Rewarded), 1);
}

TEST_F(AdsManagerTest, NoInterstitialDuringTheFirstCooldownThenOneAndTheNextOnlyACooldownAfterItCloses) {
    MakeAnalytics();
    AdsManager& manager = MakeManager(60);
    network->SetFill(true);
    StartAds();

    Seconds(59);
    manager.ShowInterstitial();  // a location opens within the first minute
    EXPECT_FALSE(network->adOnScreen().has_value());

    Seconds(1.5);
    ASSERT_TRUE(manager.canBeShowed());
    manager.ShowInterstitial();
    ASSERT_EQ(network->adOnScreen(), AdFormat::Interstitial);
    EXPECT_FALSE(manager.canBeShowed());

    // The player watches for 30 s; the cool-down counts again from the close.
    Seconds(30);
    ASSERT_TRUE(network->EndShownAd(false));
    Seconds(59);
    manager.ShowInterstitial();
    EXPECT_FALSE(network->adOnScreen().has_value());
    Seconds(1.5);
    manager.ShowInterstitial();
    EXPECT_EQ(network->adOnScreen(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, AnInterstitialNotLoadedAtItsTurnIsSkippedAndTheNextAttemptWaitsAFullCooldown) {
    MakeAnalytics();
    AdsManager& manager = MakeManager(60);
    StartAds();  // no fill: nothing is loaded
    Seconds(61);
    TakeEvents();
    manager.ShowInterstitial();
    EXPECT_FALSE(network->adOnScreen().has_value());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                "analytics ad action=loaded ad_type=interstitial network= placement=None"}));
    EXPECT_FALSE(manager.canBeShowed());

    network->SetFill(true);
    Seconds(65);  // the interstitial retry (64 s) has filled by now
    ASSERT_TRUE(manager.IsInterstitialReady());
    manager.ShowInterstitial();  // 65 s after the skipped attempt: the cool-down ran out again
    EXPECT_EQ(network->adOnScreen(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, ARewardedVideoRestartsTheInterstitialCooldown) {
    AdsManager& manager = MakeManager(60);
    network->SetFill(true);
    StartAds();
    Seconds(61);
    ASSERT_TRUE(manager.canBeShowed());
    manager.ShowRewardedAd();
    ASSERT_EQ(network->adOnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_FALSE(manager.canBeShowed());
    Seconds(59);
    manager.ShowInterstitial();
    EXPECT_FALSE(network->adOnScreen().has_value());
    Seconds(1.5);
    manager.ShowInterstitial();
    EXPECT_EQ(network->adOnScreen(), AdFormat::Interstitial);
}

TEST_F(AdsManagerTest, ARewardedVideoThatIsNotReadyIsNotShownAndStillEndsTheInterstitialWindow) {
    AdsManager& manager = MakeManager(60);
    StartAds();
    Seconds(61);
    ASSERT_TRUE(manager.canBeShowed());
    const int loadsBefore = network->loadRequests(AdFormat::Rewarded);
    manager.ShowRewardedAd();
    EXPECT_FALSE(network->adOnScreen().has_value());
    EXPECT_FALSE(manager.canBeShowed());
    EXPECT_EQ(network->loadRequests(AdFormat::Rewarded), loadsBefore);  // no extra load, no retry
}

TEST_F(AdsManagerTest, TheRewardSetsTheTimeScaleBackToOne) {
    AdsManager& manager = MakeManager();
    network->SetFill(true);
    StartAds();
    manager.ShowRewardedAd();
    Time::SetTimeScale(0);
    ASSERT_TRUE(network->EndShownAd(true));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsManagerTest, AClosedRewardedVideoLeavesTheTimeScaleAndLoadsTheNextOne) {
    AdsManager& manager = MakeManager();
    network->SetFill(true);
    StartAds();
    manager.ShowRewardedAd();
    engine.RunFrame();  // the load asked for at the show completes
    Time::SetTimeScale(0);
    ASSERT_TRUE(network->EndShownAd(false));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(network->loadRequests(AdFormat::Rewarded), 3);  // first, after the show, after the close
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfWithoutStartingTheSdkAgain) {
    AdsManager& first = MakeManager(60, "First");
    MakeManager(60, "Second");
    StartAds();
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(network->loadRequests(AdFormat::Interstitial), 1);
}

TEST_F(AdsManagerTest, TheManagerAndItsCooldownSurviveALocationChange) {
    engine.RegisterScene(1, [](Scene&) {});
    AdsManager& manager = MakeManager(60);
    StartAds();
    Seconds(30);
    engine.LoadSceneNow(1);
    ASSERT_EQ(AdsManager::Instance(), &manager);
    Seconds(31);
    EXPECT_TRUE(manager.canBeShowed());
}

}  // namespace
}  // namespace Pelotrix::Testing
