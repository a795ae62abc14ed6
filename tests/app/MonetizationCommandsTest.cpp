/*
 * Runs short command scripts in a fresh session and compares the exit code, output and error text
 * with exact expectations. The script tests share one path: RunScript sets up a folder, a session
 * and the ads scene, registers the monetization commands, runs the text and hands back an Outcome.
 * The start time is fixed there, so the times inside expected events can be written out literally.
 * The settings test uses no script and calls the loader directly on a folder it fills itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/MonetizationCommands.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "monetization/AdsListener.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "monetization/RWButton.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/platform/store/TempFolder.h"

namespace Pelotrix::App {
namespace {

// What one run leaves behind, copied out before its session and streams are destroyed. The tests
// expect exit code 0 for a script that ran through, 2 for a malformed line and 3 for a step that
// cannot be carried out.
struct Outcome {
    int exitCode;
    std::string out, err;
};

// Scene 0: the analytics facade, the ads manager and one rewarded button ("CoinsReward",
// placement Coins, reward EggBonus) on a canvas.
void BuildAdsScene(Scene& scene) {
    scene.CreateObject("Analytics").AddComponent<::Ads::CustomAnalytics>();
    scene.CreateObject("AdsManager").AddComponent<Ads::AdsManager>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& object = scene.CreateObject("CoinsReward", &canvas.transform());
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    object.AddComponent<UiImage>();
    object.AddComponent<Button>();
    // Reward type and placement are set separately, and the expected events show both:
    // rv_start_Coins and rv_Coins follow the placement, egg_bonus_earned follows the reward type.
    object.AddComponent<RWButton>().type = RWType::EggBonus;
    object.AddComponent<Ads::AdsListener>().placementType = ::Ads::PlacementType::Coins;
}

Outcome RunScript(const std::string& script) {
    // Declared first, so destroyed last: the session that was given this path is gone before the
    // folder object is.
    TempFolder folder;
    Options options;
    options.dataDir = folder.Path();
    options.seed = 1;
    options.now = "2026-03-05 14:07:00";
    Session session(options, Session::Mode::Script);
    // The scene and the commands must be registered before Run, since a script may use either from
    // its first line on.
    session.engine().RegisterScene(0, BuildAdsScene);
    std::ostringstream out, err;
    ScriptRunner runner(session, out, err);
    RegisterMonetizationCommands(runner);
    std::istringstream in(script);
    int code = runner.Run(in);
    // The sink is set through a static call and belongs to no session, so one left in place would
    // outlast this run and its local objects.
    AnalyticsService::SetSink(nullptr);
    return {code, out.str(), err.str()};
}

TEST(MonetizationCommands, ARewardedVideoFromTapToRewardAsTheEventsQuerySeesIt) {
    // The first query is empty, so the loaded event is recorded only after it. The second tap
    // comes while the overlay is up and adds no second rv_start_Coins. The reward is timed
    // 14:07:09, the start time 14:07:00 plus `wait 9`. The last two queries show that reading the
    // events also empties the list.
    Outcome o = RunScript(R"(scene 0
ads fill
frames 3
events
tap CoinsReward
active AdOverlay
tap CoinsReward
wait 9
ads reward
frames 1
active AdOverlay
events
events
)");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "{\"events\":[]}\n"
              "{\"name\":\"AdOverlay\",\"active\":true}\n"
              "{\"name\":\"AdOverlay\",\"active\":false}\n"
              "{\"events\":["
              "{\"service\":\"analytics\",\"name\":\"ad\",\"params\":[[\"action\",\"loaded\"],[\"ad_type\","
              "\"rewarded\"],[\"network\",\"\"],[\"placement\",\"None\"]]},"
              "{\"service\":\"analytics\",\"name\":\"rv_start_Coins\",\"params\":[]},"
              "{\"service\":\"analytics\",\"name\":\"ad\",\"params\":[[\"action\",\"show\"],[\"ad_type\","
              "\"rewarded\"],[\"network\",\"\"],[\"placement\",\"Coins\"]]},"
              "{\"service\":\"analytics\",\"name\":\"ad\",\"params\":[[\"action\",\"reward_received\"],"
              "[\"ad_type\",\"rewarded\"],[\"network\",\"\"],[\"placement\",\"Coins\"]]},"
              "{\"service\":\"analytics\",\"name\":\"rv_Coins\",\"params\":[]},"
              "{\"service\":\"attribution\",\"name\":\"Ad_watched\",\"params\":[[\"dna_level\",\"0\"],"
              "[\"ad_type\",\"egg_bonus_reward\"],[\"currency_balance\",\"0\"],"
              "[\"event_time\",\"05.03.2026 14:07:09\"]]},"
              "{\"service\":\"analytics\",\"name\":\"egg_bonus_earned\",\"params\":[]}"
              "]}\n"
              "{\"events\":[]}\n");
}

TEST(MonetizationCommands, SessionsStartWithoutFill) {
    // Without `ads fill` the tap leaves the overlay inactive, yet the loaded, start and show
    // events are still expected. No reward event follows them.
    Outcome o = RunScript(R"(scene 0
frames 3
tap CoinsReward
active AdOverlay
events
)");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "{\"name\":\"AdOverlay\",\"active\":false}\n"
              "{\"events\":["
              "{\"service\":\"analytics\",\"name\":\"ad\",\"params\":[[\"action\",\"loaded\"],[\"ad_type\","
              "\"rewarded\"],[\"network\",\"\"],[\"placement\",\"None\"]]},"
              "{\"service\":\"analytics\",\"name\":\"rv_start_Coins\",\"params\":[]},"
              "{\"service\":\"analytics\",\"name\":\"ad\",\"params\":[[\"action\",\"show\"],[\"ad_type\","
              "\"rewarded\"],[\"network\",\"\"],[\"placement\",\"Coins\"]]}"
              "]}\n");
}

TEST(MonetizationCommands, MalformedLinesAndStepsThatCannotBeCarriedOut) {
    // The malformed lines need no scene, as their arguments are rejected first. The last two are
    // well formed and load the scene, but no ad has been shown for them to act on.
    const struct {
        const char* script;
        int exitCode;
        const char* errorMentions;
    } cases[] = {
        {"ads\n", 2, "usage: ads"},
        {"ads fill now\n", 2, "usage: ads"},
        {"ads maybe\n", 2, "maybe"},
        {"events now\n", 2, "usage: events"},
        {"scene 0\nads reward\n", 3, "no ad is on screen"},
        {"scene 0\nads close\n", 3, "no ad is on screen"},
    };
    for (const auto& c : cases) {
        Outcome o = RunScript(c.script);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.script;
        EXPECT_NE(o.err.find(c.errorMentions), std::string::npos) << c.script << o.err;
    }
}

TEST(MonetizationCommands, SettingsComeFromTheDataFolderWithTheEnvironmentOverIt) {
    TempFolder folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader reads it.
    std::ofstream(folder / ServiceSettings::kFileName)
        << R"({"interstitial_ad_unit":"0000000000000001","rewarded_ad_unit":"0000000000000002"})";
    // Only the rewarded unit is overridden. The interstitial unit must keep the file's value,
    // which shows that the environment replaces single settings and not the whole file.
    setenv("PELOTRIX_REWARDED_AD_UNIT", "00000000000000ee", 1);
    ServiceSettings settings = LoadServiceSettings(folder.Path());
    unsetenv("PELOTRIX_REWARDED_AD_UNIT");
    EXPECT_EQ(settings.interstitialAdUnitId, "0000000000000001");
    EXPECT_EQ(settings.rewardedAdUnitId, "00000000000000ee");
}

}  // namespace
}  // namespace Pelotrix::App
