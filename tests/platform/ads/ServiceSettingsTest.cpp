/*
 * Checks how six service settings are merged from JSON files and environment variables, and how
 * their text is judged by shape. The shape tests call the static predicates directly. The load
 * tests write small JSON files into a temporary folder or pass a lookup backed by a map, then
 * compare the merged fields. Debug's collected lines outlive a single test, so the test that
 * counts them drains them before loading. The last test reads the template from the source tree
 * and needs PELOTRIX_SOURCE_DIR from the build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/ads/ServiceSettings.h"
#include "platform/core/Debug.h"
#include "tests/platform/store/TempFolder.h"

namespace Pelotrix {
namespace {

// 40 + 40 + 5 = 85 characters, one short of a key, so it doubles as the too-short neighbour in the
// table below.
const std::string kKey86 = std::string(40, 'a') + std::string(40, 'Z') + "_0123";  // 85 ...
// Built from the constant above, which must stay first: constants in one file are initialised from
// top to bottom.
const std::string kSdkKey = kKey86 + "9";                                          // ... 86

TEST(ServiceSettingsShape, SdkKeysAdUnitIdsAndDeveloperKeys) {
    ASSERT_EQ(kSdkKey.size(), 86u);
    const struct {
        const char* label;
        std::string text;
        // The three answers are independent: sixteen lower-case hex digits pass both as an ad unit
        // id and as a developer key. The non-ASCII row has 84 + 2 = 86 bytes, so its length fits
        // and it has to fail on its characters.
        bool sdkKey, adUnitId, devKey;
    } cases[] = {
        {"86 token characters", kSdkKey, true, false, false},
        {"85 characters", kKey86, false, false, false},
        {"87 characters", kSdkKey + "x", false, false, false},
        {"86 with a dash", std::string(85, 'a') + "-", false, false, false},
        {"86 with a space", std::string(85, 'a') + " ", false, false, false},
        {"16 lower hex", "0123456789abcdef", false, true, true},
        {"16 with upper hex", "0123456789ABCDEF", false, false, true},
        {"16 with g", "0123456789abcdeg", false, false, true},
        {"15 lower hex", "0123456789abcde", false, false, true},
        {"17 lower hex", "0123456789abcdef0", false, false, true},
        {"letters and digits", "Ab12Cd34", false, false, true},
        {"with an underscore", "Ab_12", false, false, false},
        {"empty", "", false, false, false},
        {"non-ASCII", std::string(84, 'a') + "\xc3\xa9", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServiceSettings::IsSdkKeyShape(c.text), c.sdkKey) << c.label;
        EXPECT_EQ(ServiceSettings::IsAdUnitIdShape(c.text), c.adUnitId) << c.label;
        EXPECT_EQ(ServiceSettings::IsDevKeyShape(c.text), c.devKey) << c.label;
    }
}

TEST(ServiceSettingsShape, MalformedAdSettingsAreNamedInFieldOrder) {
    // Filled by position, so the values follow the order of the struct's fields. The last two stay
    // empty, yet nothing may be reported: empty text has neither ad shape, so an ad setting left
    // blank would be listed.
    ServiceSettings settings{kSdkKey, "0123456789abcdef", "0123456789abcdef", "0123456789abcdef", "", ""};
    EXPECT_TRUE(settings.MalformedAdSettings().empty());
    settings.sdkKey = "short";
    settings.bannerAdUnitId = "XYZ";
    // Comparing the whole vector fixes the order and also shows that the two untouched ad units
    // are not listed.
    EXPECT_EQ(settings.MalformedAdSettings(),
              (std::vector<std::string>{"the SDK key", "the banner ad unit id"}));
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file. Writing to an existing path replaces its content.
    std::ofstream(path) << text;
}

ServiceSettings::Environment FakeEnvironment(std::map<std::string, std::string> values) {
    // Captures the map by value, since the returned function outlives the parameter.
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        // An unset variable gives nullopt, which is distinct from a variable set to empty text.
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(ServiceSettingsLoad, LaterFilesOverEarlierOnesAndTheEnvironmentOverBoth) {
    TempFolder folder;
    // The digit in each value names its source, so a result shows which one won: R1 gives way to
    // R2 from the later file, K1 to K3 from the environment, and I1 survives because nothing else
    // sets it. The missing file in between must not stop data.json from being read.
    Write(folder / "beside.json",
          R"({"sdk_key":"K1","interstitial_ad_unit":"I1","rewarded_ad_unit":"R1","banner_ad_unit":"B1",
              "attribution_dev_key":"D1","attribution_app_id":"A1"})");
    Write(folder / "data.json", R"({"rewarded_ad_unit":"R2","attribution_dev_key":"D2"})");
    ServiceSettings settings = ServiceSettings::Load(
        {folder / "beside.json", folder / "missing.json", folder / "data.json"},
        FakeEnvironment({{"PELOTRIX_BANNER_AD_UNIT", "B3"}, {"PELOTRIX_SDK_KEY", "K3"}}));
    EXPECT_EQ(settings.sdkKey, "K3");
    EXPECT_EQ(settings.interstitialAdUnitId, "I1");
    EXPECT_EQ(settings.rewardedAdUnitId, "R2");
    EXPECT_EQ(settings.bannerAdUnitId, "B3");
    EXPECT_EQ(settings.attributionDevKey, "D2");
    EXPECT_EQ(settings.attributionAppId, "A1");
}

TEST(ServiceSettingsLoad, EveryVariableOverridesItsEntry) {
    const std::map<std::string, std::string> variables = {
        {"PELOTRIX_SDK_KEY", "k"},
        {"PELOTRIX_INTERSTITIAL_AD_UNIT", "i"},
        {"PELOTRIX_REWARDED_AD_UNIT", "r"},
        {"PELOTRIX_BANNER_AD_UNIT", "b"},
        {"PELOTRIX_ATTRIBUTION_DEV_KEY", "d"},
        {"PELOTRIX_ATTRIBUTION_APP_ID", "a"},
    };
    ServiceSettings settings = ServiceSettings::Load({}, FakeEnvironment(variables));
    // Each field gets its own letter, so a mix-up changes the joined text: swapping the rewarded
    // and banner units would give "kibrda".
    EXPECT_EQ(settings.sdkKey + settings.interstitialAdUnitId + settings.rewardedAdUnitId +
                  settings.bannerAdUnitId + settings.attributionDevKey + settings.attributionAppId,
              "kirbda");
}

TEST(ServiceSettingsLoad, UnreadableFilesAndEntriesAreSkippedWithALineNamingThemNotTheirValues) {
    TempFolder folder;
    Write(folder / "good.json", R"({"sdk_key":"SecretKeyValue","banner_ad_unit":"SecretBanner"})");
    // Cut off after a complete entry: the file fails to parse as a whole, so not even that first
    // entry may replace the good key.
    Write(folder / "broken.json", R"({"sdk_key": "OtherSecret", )");
    // Valid JSON, but the root is not an object.
    Write(folder / "array.json", R"(["OtherSecret"])");
    // Just the number is skipped here. The rewarded unit beside it is still taken, and the banner
    // unit keeps its value from good.json.
    Write(folder / "typed.json", R"({"banner_ad_unit": 12345, "rewarded_ad_unit": "SecretRewarded"})");
    // Drops lines left by earlier code, so the three counted below come from this Load.
    Debug::TakeLines();
    ServiceSettings settings = ServiceSettings::Load(
        {folder / "good.json", folder / "broken.json", folder / "array.json", folder / "typed.json"},
        nullptr);
    EXPECT_EQ(settings.sdkKey, "SecretKeyValue");
    EXPECT_EQ(settings.bannerAdUnitId, "SecretBanner");
    EXPECT_EQ(settings.rewardedAdUnitId, "SecretRewarded");
    auto lines = Debug::TakeLines();
    // Fatal on purpose, as the indexing below needs three lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("broken.json"), std::string::npos);
    EXPECT_NE(lines[1].find("array.json"), std::string::npos);
    EXPECT_NE(lines[2].find("\"banner_ad_unit\""), std::string::npos);
    // The string values written above all contain "Secret" and the number is 12345, so these two
    // searches cover any value that leaks into the log.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    }
}

TEST(ServiceSettingsLoad, TheShippedPlaceholdersHaveTheirShapes) {
    // The template is loaded as it stands, so it has to parse as JSON itself; otherwise the
    // settings stay empty and the shape checks fail.
    ServiceSettings settings =
        ServiceSettings::Load({std::string(PELOTRIX_SOURCE_DIR) + "/cmake/services.json.in"}, nullptr);
    EXPECT_TRUE(settings.MalformedAdSettings().empty());
    EXPECT_TRUE(ServiceSettings::IsDevKeyShape(settings.attributionDevKey));
    EXPECT_FALSE(settings.attributionAppId.empty());
    // Three different units: a mix-up between them would go unnoticed otherwise.
    EXPECT_NE(settings.interstitialAdUnitId, settings.rewardedAdUnitId);
    EXPECT_NE(settings.rewardedAdUnitId, settings.bannerAdUnitId);
}

}  // namespace
}  // namespace Pelotrix
