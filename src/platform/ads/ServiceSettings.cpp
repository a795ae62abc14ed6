/*
 * Builds one set of service keys and ids from JSON files and environment variables, and holds the
 * program's copy. Load runs ReadFile on each file in turn and applies the environment last, so a
 * later source replaces an earlier one only for the settings it holds. Loading accepts text of any
 * form; MalformedAdSettings reports separately which ad settings do not fit. Current and
 * SetCurrent share one static slot, which Load does not touch.
 */
#include "platform/ads/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace {

struct Entry {
    const char* key;
    const char* variable;
    std::string ServiceSettings::*field;
};

// ReadFile and Load both walk this table, so a new setting needs its field and one row here, with
// no change to either.
constexpr Entry kEntries[] = {
    {"sdk_key", "PELOTRIX_SDK_KEY", &ServiceSettings::sdkKey},
    {"interstitial_ad_unit", "PELOTRIX_INTERSTITIAL_AD_UNIT", &ServiceSettings::interstitialAdUnitId},
    {"rewarded_ad_unit", "PELOTRIX_REWARDED_AD_UNIT", &ServiceSettings::rewardedAdUnitId},
    {"banner_ad_unit", "PELOTRIX_BANNER_AD_UNIT", &ServiceSettings::bannerAdUnitId},
    {"attribution_dev_key", "PELOTRIX_ATTRIBUTION_DEV_KEY", &ServiceSettings::attributionDevKey},
    {"attribution_app_id", "PELOTRIX_ATTRIBUTION_APP_ID", &ServiceSettings::attributionAppId},
};

void ReadFile(const std::filesystem::path& path, ServiceSettings& settings) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a missing file or a directory
    // is passed over without a log line.
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    std::ifstream in(path);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception&) {
        // The exception's own text can quote what was read from the file, so only the path is
        // logged. An empty file also ends here.
        Debug::LogError("Settings: " + path.string() + " is not valid JSON; it is skipped");
        return;
    }
    if (!json.is_object()) {
        Debug::LogError("Settings: " + path.string() + " does not hold an object; it is skipped");
        return;
    }
    for (const Entry& entry : kEntries) {
        auto it = json.find(entry.key);
        if (it == json.end())
            continue;
        // A number or null leaves the value from an earlier file in place; an empty string is text
        // and replaces it.
        if (!it->is_string()) {
            Debug::LogError("Settings: \"" + std::string(entry.key) + "\" in " + path.string() +
                            " is not text; it is skipped");
            continue;
        }
        settings.*entry.field = it->get<std::string>();
    }
}

bool AllOf(std::string_view text, int (*accepts)(int)) {
    // std::isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    // Empty text passes, so callers check the length themselves.
    return std::all_of(text.begin(), text.end(),
                       [accepts](char c) { return accepts(static_cast<unsigned char>(c)) != 0; });
}

int IsTokenChar(int c) {
    return (std::isalnum(c) != 0 && c < 128) || c == '_';
}

int IsLowerHex(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

int IsAsciiAlnum(int c) {
    return c < 128 && std::isalnum(c) != 0;
}

ServiceSettings& CurrentSlot() {
    static ServiceSettings current;
    return current;
}

}  // namespace

bool ServiceSettings::IsSdkKeyShape(std::string_view text) {
    return text.size() == 86 && AllOf(text, IsTokenChar);
}

bool ServiceSettings::IsAdUnitIdShape(std::string_view text) {
    return text.size() == 16 && AllOf(text, IsLowerHex);
}

bool ServiceSettings::IsDevKeyShape(std::string_view text) {
    return !text.empty() && AllOf(text, IsAsciiAlnum);
}

std::vector<std::string> ServiceSettings::MalformedAdSettings() const {
    std::vector<std::string> malformed;
    if (!IsSdkKeyShape(sdkKey))
        malformed.emplace_back("the SDK key");
    if (!IsAdUnitIdShape(interstitialAdUnitId))
        malformed.emplace_back("the interstitial ad unit id");
    if (!IsAdUnitIdShape(rewardedAdUnitId))
        malformed.emplace_back("the rewarded ad unit id");
    if (!IsAdUnitIdShape(bannerAdUnitId))
        malformed.emplace_back("the banner ad unit id");
    return malformed;
}

ServiceSettings::Environment ServiceSettings::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A variable set to empty text is not null, so it still replaces a file's value in Load.
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
}

ServiceSettings ServiceSettings::Load(const std::vector<std::filesystem::path>& files,
                                      const Environment& environment) {
    ServiceSettings settings;
    for (const auto& path : files)
        ReadFile(path, settings);
    if (environment) {
        for (const Entry& entry : kEntries) {
            if (auto value = environment(entry.variable))
                settings.*entry.field = *value;
        }
    }
    return settings;
}

const ServiceSettings& ServiceSettings::Current() {
    return CurrentSlot();
}

void ServiceSettings::SetCurrent(ServiceSettings settings) {
    CurrentSlot() = std::move(settings);
}

}  // namespace Pelotrix
