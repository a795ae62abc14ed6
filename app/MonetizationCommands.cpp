/*
 * Sets up ads, analytics and their settings for a session, in one of two forms. Scripted sessions
 * get an ad network driven by commands and a sink whose events can be printed; play sessions get
 * house ads and an outbox file. Both load the settings first and attach the mediation to the
 * engine last.
 */
#include "app/MonetizationCommands.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "monetization/HouseAds.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/ProgramFiles.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

ServiceSettings LoadServiceSettings(const std::string& dataDir) {
    std::vector<std::filesystem::path> files;
#ifdef __EMSCRIPTEN__
    // The page's packaged files (the settings among them) sit at the root of its file system.
    std::filesystem::path programDir = "/";
#else
    std::filesystem::path programDir = ProgramFiles::ProgramDirectory();
#endif
    // An empty directory is skipped because joining it with the file name would give a bare
    // relative path, looked up in whatever folder the process was started from.
    if (!programDir.empty())
        files.push_back(programDir / ServiceSettings::kFileName);
    files.push_back(std::filesystem::path(dataDir) / ServiceSettings::kFileName);
    return ServiceSettings::Load(files, ServiceSettings::ProcessEnvironment());
}

void RegisterMonetizationCommands(ScriptRunner& runner) {
    Session& session = runner.session();
    ServiceSettings::SetCurrent(LoadServiceSettings(session.dataDir()));
    Ads::InstallHouseAdTexts();
    AdMediation::Use<ScriptedAdNetwork>();
    AnalyticsService::Use<RecordingEventSink>();
    AdMediation::Attach(session.engine());

    runner.Register("ads", [](const std::vector<std::string>& words, const std::string&) {
        if (words.size() != 2)
            throw UsageError("usage: ads fill|nofill|reward|close");
        // Looked up on each call, so the command acts on the network installed at that moment. The
        // pointer form of dynamic_cast gives null for another type, which becomes a failed step.
        auto* network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
        if (network == nullptr)
            throw StepError("the ad network of this session is not scripted");
        const std::string& what = words[1];
        if (what == "fill" || what == "nofill") {
            network->SetFill(what == "fill");
        } else if (what == "reward" || what == "close") {
            // The call in the condition is what ends the ad, with true for `reward` and false for
            // `close`; a false result fails the script step.
            if (!network->EndShownAd(what == "reward"))
                throw StepError("no ad is on screen");
        } else {
            throw UsageError("usage: ads fill|nofill|reward|close (got \"" + what + "\")");
        }
    });
    runner.Register("events", [&runner](const std::vector<std::string>& words, const std::string&) {
        if (words.size() != 1)
            throw UsageError("usage: events");
        Json events = Json::array();
        // Each event arrives as JSON text and is parsed again so that it nests as an object;
        // pushed as it is, it would be printed as one quoted string.
        for (const AnalyticsEvent& event : AnalyticsService::TakeRecorded())
            events.push_back(Json::parse(ToJsonLine(event)));
        runner.PrintLine(Json{{"events", std::move(events)}}.dump());
    });
}

void InstallPlayMonetization(Session& session) {
    ServiceSettings settings = LoadServiceSettings(session.dataDir());
    // Has to come before the move below, which leaves `settings` with unspecified contents.
    ServiceSettings::SetCurrent(settings);
    Ads::InstallHouseAdTexts();
    AdMediation::Use<HouseAdNetwork>(std::move(settings));
    // The outbox lies in the data folder, so sessions with different data folders write to
    // separate files.
    AnalyticsService::Use<OutboxEventSink>(std::filesystem::path(session.dataDir()) /
                                           OutboxEventSink::kFileName);
    AdMediation::Attach(session.engine());
}

}  // namespace Pelotrix::App
