/*
 * Checks that service keys and ad unit ids stay out of the log, the event outbox and the texts on
 * screen. The fixture makes a known group of settings current, and the tests then search the
 * collected output for those values. One test plays an interstitial and a rewarded ad through the
 * house network; the other gives that network a malformed id and reads the refusal. Log lines are
 * taken from Debug, which hands over what has gathered since the last take.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/ui/Text.h"
#include "tests/monetization/MonetizationFixture.h"
#include "tests/platform/store/TempFolder.h"

namespace Pelotrix::Testing {
namespace {

// Distinct values that cannot turn up by chance in a line or a label.
ServiceSettings SecretSettings() {
    ServiceSettings settings;
    // Makes 86 characters: 4 at the front, 78 times x and 4 at the end.
    settings.sdkKey = "Sk9q" + std::string(78, 'x') + "Z7w3";
    settings.interstitialAdUnitId = "9f8e7d6c5b4a3921";
    settings.rewardedAdUnitId = "1a2b3c4d5e6f7a8b";
    settings.bannerAdUnitId = "c0ffee00deadbeef";
    settings.attributionDevKey = "Dev7Key3Secret9";
    settings.attributionAppId = "id4455667788";
    return settings;
}

class ServiceSecretsTest : public MonetizationTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as it resets the network and the sink that the tests
        // replace afterwards.
        MonetizationTest::SetUp();
        ServiceSettings::SetCurrent(SecretSettings());
        outbox = folder / OutboxEventSink::kFileName;
        // Drops lines logged earlier, so the tests search just their own.
        Debug::TakeLines();
    }
    void TearDown() override {
        // The current settings are global, so they are emptied before the next test.
        ServiceSettings::SetCurrent({});
        MonetizationTest::TearDown();
    }
    std::string Outbox() const {
        // Reads the whole file anew on each call. A file that cannot be opened gives an empty
        // string, not an error.
        std::ifstream in(outbox);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every text on screen right now.
    std::string ScreenTexts() {
        std::string texts;
        // The line break after each text keeps the end of one label and the start of the next from
        // forming a match together.
        for (Text* text : Object::FindObjectsOfType<Text>(true))
            texts += text->text + "\n";
        return texts;
    }
    void ExpectNoSecretIn(const std::string& where, const std::string& text) {
        const ServiceSettings s = SecretSettings();
        // Looks for each value whole and in its exact case. The message names the place and leaves
        // the value out.
        for (const std::string& secret : {s.sdkKey, s.interstitialAdUnitId, s.rewardedAdUnitId,
                                          s.bannerAdUnitId, s.attributionDevKey, s.attributionAppId})
            EXPECT_EQ(text.find(secret), std::string::npos) << where << " shows a setting";
    }

    TempFolder folder;
    std::string outbox;
};

TEST_F(ServiceSecretsTest, NeitherTheLogNorTheOutboxNorTheScreenEverHoldsAKeyOrAnId) {
    HouseAdNetwork::Options options;
    options.failureRate = 0;
    // The rewarded ad counts for 2 seconds, so the wait of 2.5 seconds further down gets past it.
    options.rewardSeconds = 2;
    AdMediation::Use<HouseAdNetwork>(SecretSettings(), options);
    AnalyticsService::Use<OutboxEventSink>(outbox);
    MakeAnalytics();
    Ads::AdsManager& manager = MakeManager(5);
    // The ids the build supplies, as a scene leaves them.
    manager.interAd = SecretSettings().interstitialAdUnitId;
    manager.rewardedAd = SecretSettings().rewardedAdUnitId;
    manager.bannerAd = SecretSettings().bannerAdUnitId;
    RewardButton button = MakeRewardButton("Reward", RWType::FixIncubator, ::Ads::PlacementType::Coins);
    // One second more than the 5-second cooldown, which also gives the first loads time to finish.
    Seconds(6);
    ASSERT_TRUE(manager.IsInterstitialReady());
    std::string log;
    // Appends the lines gathered so far to the log text; taking them also removes them from Debug.
    auto collect = [&] {
        for (const std::string& line : Debug::TakeLines())
            log += line + "\n";
    };

    manager.ShowInterstitial();
    // Runs a frame after the show, so that the card is up when its texts are read.
    engine.RunFrame();
    ExpectNoSecretIn("the interstitial card", ScreenTexts());
    static_cast<HouseAdNetwork&>(AdMediation::network()).overlay()->close->onClick.Invoke();
    Seconds(3);
    button.listener->ShowReward("reward");
    engine.RunFrame();
    ExpectNoSecretIn("the rewarded card", ScreenTexts());
    Seconds(2.5);
    static_cast<HouseAdNetwork&>(AdMediation::network()).overlay()->close->onClick.Invoke();
    engine.RunFrame();
    collect();

    const std::string written = Outbox();
    // These two checks must come before the search. An empty outbox would hold no secret either,
    // so the events have to be there for the absence to mean something.
    ASSERT_NE(written.find("Ad_watched"), std::string::npos);
    ASSERT_NE(written.find("fix_incubator_bonus_earned"), std::string::npos);
    ExpectNoSecretIn("the outbox", written);
    ExpectNoSecretIn("the log", log);
}

TEST_F(ServiceSecretsTest, RefusalLinesNameTheSettingAndNotItsValue) {
    ServiceSettings settings = SecretSettings();
    settings.bannerAdUnitId = "C0FFEE00DEADBEEF";  // upper case: malformed
    AdMediation::Use<HouseAdNetwork>(settings);
    MakeManager();  // hands the SDK key of the current settings to the network
    Seconds(3);
    // One malformed id is enough to keep the network from starting.
    EXPECT_FALSE(AdMediation::IsInitialized());
    std::string log;
    for (const std::string& line : Debug::TakeLines())
        log += line + "\n";
    EXPECT_NE(log.find("the banner ad unit id"), std::string::npos) << log;
    // Needs its own check, because ExpectNoSecretIn looks for the lower-case id and would not
    // match this one.
    EXPECT_EQ(log.find("C0FFEE00DEADBEEF"), std::string::npos) << log;
    ExpectNoSecretIn("the log", log);
}

}  // namespace
}  // namespace Pelotrix::Testing
