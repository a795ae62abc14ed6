#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelotrix {

// The keys and ids of the ad, analytics and attribution accounts. They are settings of the
// build, read at start; code never holds them as constants and never logs, shows or writes
// them. Messages about a setting name the setting, not its value.
struct ServiceSettings {
    std::string sdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string attributionDevKey;
    std::string attributionAppId;

    static constexpr const char* kFileName = "services.json";

    // 86 letters, digits or underscores.
    static bool IsSdkKeyShape(std::string_view text);
    // 16 lower-case hexadecimal characters.
    static bool IsAdUnitIdShape(std::string_view text);
    // At least one letter or digit and nothing else.
    static bool IsDevKeyShape(std::string_view text);

    // Descriptions of the ad settings that do not have their shape ("the SDK key", "the
    // rewarded ad unit id", ...), in the order of the fields; empty when all are well formed.
    std::vector<std::string> MalformedAdSettings() const;

    // A variable of the environment, or nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Environment ProcessEnvironment();

    // The settings from `files` in order, each file's entries over the earlier ones (a missing
    // file is skipped; an unreadable one is skipped with a log line naming it), then the
    // environment's variables over those. File entries: "sdk_key", "interstitial_ad_unit",
    // "rewarded_ad_unit", "banner_ad_unit", "attribution_dev_key", "attribution_app_id";
    // variables: the same names in capitals after "PELOTRIX_".
    static ServiceSettings Load(const std::vector<std::filesystem::path>& files,
                                const Environment& environment);

    // What the running program read at start; empty until it sets them.
    static const ServiceSettings& Current();
    static void SetCurrent(ServiceSettings settings);
};

}  // namespace Pelotrix
