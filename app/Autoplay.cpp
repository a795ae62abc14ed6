#include "app/Autoplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/autoplay/Invariants.h"
#include "app/autoplay/Player.h"
#include "app/autoplay/Plot.h"
#include "app/autoplay/StoreReaders.h"
#include "foundation/Catalogue.h"
#include "foundation/Counter.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/Position.h"
#include "mahjong/Tile.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;
using namespace Bot;

struct Sample {
    double hours;  // simulated: played and away
    int coins;
    long long earned;
    long long spent;
    int eggs;
    int monsters;
    int cards;
    int roundsWon;
    int roundsLost;
};

// Written whole or not at all: a reader never sees half a file, however the process ends.
// The new text goes to a fresh file beside it, which then trades names with the old one in one
// step. (A plain rename over the old file makes ext4 write the new one out first, and waits
// on the disk: milliseconds, once a played second.)
void WriteJsonAtomically(const std::filesystem::path& path, const Json& json) {
    std::filesystem::path part = path;
    part += ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    {
        std::ofstream out(part, std::ios::trunc);
        out << json.dump() << '\n';
        if (!out)
            return;
    }
#if defined(RENAME_EXCHANGE) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        std::filesystem::remove(part, ec);  // the old text
        return;
    }
#endif
    std::filesystem::rename(part, path, ec);
}

std::string FormatClock(double seconds) {
    long long s = static_cast<long long>(seconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buffer;
}

void DrawProgress(std::ostream& err, double done, double simulatedSeconds, int coins, int eggs) {
    constexpr int kWidth = 30;
    int filled = static_cast<int>(std::clamp(done, 0.0, 1.0) * kWidth);
    err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
        << static_cast<int>(done * 100) << "% " << FormatClock(simulatedSeconds) << "  coins " << coins
        << "  eggs " << eggs << "   " << std::flush;
}

}  // namespace

int RunAutoplayCommand(const Options& options, std::ostream& err) {
    if (options.positional.size() != 1)
        throw UsageError("usage: pelotrix autoplay [--hours H] [--seed N] [--data-dir DIR] [--report DIR]");
    double hours = options.hours.value_or(1.0);
    if (!(hours > 0) || hours > 1000)
        throw UsageError("--hours needs a positive number of hours up to 1000");
    Options sessionOptions = options;
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    sessionOptions.seed = seed;
    sessionOptions.window = false;

    Session session(sessionOptions, Session::Mode::Script);
    // Without a window no frame is ever shown: the render phase builds no list to draw and
    // walks no interface; elements are laid out when their places are asked for.
    Graphics::SetFillsFrames(false);
    std::filesystem::path reportDir = options.reportDir
                                          ? std::filesystem::path(*options.reportDir)
                                          : std::filesystem::path(session.dataDir()) / "autoplay-report";
    std::error_code ec;
    std::filesystem::create_directories(reportDir, ec);
    if (ec || !std::filesystem::is_directory(reportDir))
        throw UsageError("cannot use report folder " + reportDir.string());

    std::ostringstream quiet;
    ScriptRunner runner(session, quiet, quiet);
    auto* network = dynamic_cast<ScriptedAdNetwork*>(&AdMediation::network());
    if (network == nullptr)
        throw StepError("the ad network of this session is not scripted");
    network->SetFill(true);

    Player player(session, runner, *network);
    player.Seed(seed);
    Engine& engine = session.engine();
    KeyValueStore& store = session.store();
    const double totalSeconds = hours * 3600.0;
    player.SetSimulatedLimit(totalSeconds);

    // What this run resumes from, before the game runs a frame on it.
    const Holdings resumed = ReadHoldings(store);
    WriteJsonAtomically(reportDir / "start.json", ToJson(resumed));

    // Before each commit that changes what the store holds, the holdings it leaves are appended
    // to frames.jsonl: a process killed at any moment leaves a store that holds exactly the last
    // complete line or the one before it (killed between the line and the commit).
    std::ofstream framesLog(reportDir / "frames.jsonl", std::ios::trunc);
    std::string lastLogged = ToJson(resumed).dump();
    framesLog << lastLogged << '\n' << std::flush;
    struct HookRemoval {
        Engine& engine;
        HookId id;
        ~HookRemoval() { engine.RemoveHook(id); }
    } ledger{engine, engine.AddHook(FramePhase::EndOfFrame, [&] {
                 if (!store.HasPendingWrites())
                     return;
                 std::string now = ToJson(ReadHoldings(store)).dump();
                 if (now == lastLogged)
                     return;
                 framesLog << now << '\n' << std::flush;
                 lastLogged = std::move(now);
             })};

    Debug::TakeLines();
    engine.LoadSceneNow(Loading);
    runner.RunFrames(1);

    const bool terminal = isatty(STDERR_FILENO) != 0;
    const auto wallStart = std::chrono::steady_clock::now();
    auto lastDrawn = wallStart;

    long long coinsEarned = 0, coinsSpent = 0;
    int coins = 0;
    auto readCoins = [&] {
        try {
            return StoredInt(store, DNAMain::Counter::kCoinsKey);
        } catch (const std::exception&) {
            return coins;
        }
    };
    coins = readCoins();
    const int startCoins = coins;
    std::vector<std::string> logSinceCheck;
    std::vector<Sample> samples;
    std::optional<Violation> violation;
    double violationAt = 0;
    double nextCheck = 60;

    // Once a simulated second, what the game holds: a process killed after it must come back
    // with at least this, less what one second of play may spend.
    double nextHeartbeat = kHeartbeatSeconds;
    int heartbeatCoins = coins;
    int largestSecondSpend = 0;
    auto heartbeat = [&] {
        Holdings live = LiveHoldings(engine, store);
        largestSecondSpend = std::max(largestSecondSpend, heartbeatCoins - live.coins);
        heartbeatCoins = live.coins;
        Json beat = ToJson(live);
        // What the game holds now, so a restart is held to exactly that. (An egg the game
        // itself drops, a sent egg replaced by the next while no incubator could take it, is
        // not a loss of the kill.)
        beat["units"] = live.Units();
        beat["largest_second_spend"] = largestSecondSpend;
        beat["played_seconds"] = player.PlayedSeconds();
        beat["simulated_seconds"] = player.SimulatedSeconds();
        beat["scene"] = engine.scene().buildIndex();
        WriteJsonAtomically(reportDir / "progress.json", beat);
    };
    auto eggCount = [&] {
        int n = 0;
        for (const auto& [rarity, count] : player.eggsByRarity)
            n += count;
        return n;
    };
    auto sample = [&] {
        Collection collection = ReadCollection(store);
        samples.push_back({player.SimulatedSeconds() / 3600, coins, coinsEarned, coinsSpent, eggCount(),
                           collection.monsters, collection.cardsUnlocked, player.roundsWon,
                           player.roundsLost});
    };
    sample();

    while (player.SimulatedSeconds() < totalSeconds && engine.isRunning()) {
        player.Step();
        int now = readCoins();
        if (now > coins)
            coinsEarned += now - coins;
        else
            coinsSpent += coins - now;
        coins = now;
        for (std::string& line : Debug::TakeLines())
            logSinceCheck.push_back(std::move(line));
        if (player.PlayedSeconds() >= nextHeartbeat) {
            nextHeartbeat = std::floor(player.PlayedSeconds() / kHeartbeatSeconds + 1) * kHeartbeatSeconds;
            heartbeat();
        }
        // Every simulated minute, played or away (a return from away is checked at once).
        if (player.SimulatedSeconds() >= nextCheck) {
            nextCheck = std::floor(player.SimulatedSeconds() / 60 + 1) * 60;
            sample();
            violation = CheckInvariants(store, logSinceCheck);
            logSinceCheck.clear();
            if (violation) {
                violationAt = player.SimulatedSeconds();
                break;
            }
        }
        if (terminal) {
            auto wallNow = std::chrono::steady_clock::now();
            if (wallNow - lastDrawn > std::chrono::milliseconds(200)) {
                lastDrawn = wallNow;
                DrawProgress(err, player.SimulatedSeconds() / totalSeconds, player.SimulatedSeconds(), coins,
                             eggCount());
            }
        }
    }
    if (!violation) {
        violation = CheckInvariants(store, logSinceCheck);
        if (violation)
            violationAt = player.SimulatedSeconds();
    }
    sample();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const long long frames = player.Frames();
    const double simulatedSeconds = player.SimulatedSeconds();
    if (terminal) {
        DrawProgress(err, simulatedSeconds / totalSeconds, simulatedSeconds, coins, eggCount());
        err << '\n';
    }
    // The game leaves as a player closes it, so values written on the way out are kept.
    if (engine.isRunning())
        engine.Quit();

    Collection collection = ReadCollection(store);
    Json eggs = Json::object();
    for (std::string_view rarity : EnumTraits<DNAMain::Rare>::names)
        eggs[std::string(rarity)] = 0;
    for (const auto& [rarity, count] : player.eggsByRarity)
        eggs[rarity] = count;

    // Charts: what a designer looks at first.
    std::vector<std::string> plots;
    auto series = [&](auto field) {
        std::vector<std::pair<double, double>> points;
        for (const Sample& s : samples)
            points.emplace_back(s.hours, field(s));
        return points;
    };
    auto writePlot = [&](const Image& image, const std::string& file) {
        if (image.WritePng((reportDir / file).string()))
            plots.push_back(file);
    };
    // The player spends as soon as a strand is covered, so the balance is small beside the
    // totals: it gets a chart of its own, and the income one of its rate.
    writePlot(
        DrawLineChart("Coins held", "simulated hours", "coins",
                      {{"held", Color::FromRgb(0xd9a400), series([](const Sample& s) { return s.coins; })}}),
        "coins.png");
    {
        const double hoursRun = simulatedSeconds / 3600;
        const double bucket = std::max(hoursRun / 24, 1.0 / 12);  // at most 24 steps, at least 5 minutes
        std::vector<std::pair<double, double>> earnedRate, spentRate;
        size_t from = 0;
        for (double end = bucket; !samples.empty() && end < hoursRun + bucket; end += bucket) {
            size_t to = from;
            while (to + 1 < samples.size() && samples[to + 1].hours <= end + 1e-9)
                ++to;
            double span = std::max(samples[to].hours - samples[from].hours, 1e-9);
            if (to > from) {
                earnedRate.emplace_back(
                    samples[to].hours, static_cast<double>(samples[to].earned - samples[from].earned) / span);
                spentRate.emplace_back(samples[to].hours,
                                       static_cast<double>(samples[to].spent - samples[from].spent) / span);
            }
            from = to;
        }
        writePlot(
            DrawLineChart("Coins earned and spent per simulated hour", "simulated hours", "coins per hour",
                          {{"spent", Color::FromRgb(0xd04a3b), spentRate},
                           {"earned", Color::FromRgb(0x2e9e4f), earnedRate}}),
            "income.png");
    }
    writePlot(
        DrawLineChart(
            "Collection progress", "simulated hours", "count",
            {{"eggs made", Color::FromRgb(0x3b7dd8), series([](const Sample& s) { return s.eggs; })},
             {"monsters", Color::FromRgb(0x2e9e4f), series([](const Sample& s) { return s.monsters; })},
             {"cards unlocked", Color::FromRgb(0x9b4fd0), series([](const Sample& s) { return s.cards; })}}),
        "collection.png");
    writePlot(DrawBarChart("Round results", "rounds",
                           {{"won", static_cast<double>(player.roundsWon), Color::FromRgb(0x2e9e4f)},
                            {"lost", static_cast<double>(player.roundsLost), Color::FromRgb(0xd04a3b)}}),
              "rounds.png");

    Json summary = {
        {"seed", seed},
        {"hours", hours},
        {"simulated_seconds", simulatedSeconds},
        {"simulated_time", FormatClock(simulatedSeconds)},
        {"frames", frames},
        {"wall_seconds", wallSeconds},
        {"played_seconds", player.PlayedSeconds()},
        {"away_seconds", player.awaySeconds},
        {"times_away", player.timesAway},
        {"frames_per_wall_second", wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0},
        {"simulated_seconds_per_wall_second", wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0.0},
        {"played_seconds_per_wall_second", wallSeconds > 0 ? player.PlayedSeconds() / wallSeconds : 0.0},
        {"eggs_by_rarity", eggs},
        {"monsters_by_star", collection.monstersByStar},
        {"cards_unlocked", collection.cardsUnlocked},
        {"coins", {{"start", startCoins}, {"earned", coinsEarned}, {"spent", coinsSpent}, {"final", coins}}},
        {"rounds", {{"won", player.roundsWon}, {"lost", player.roundsLost}}},
        {"actions",
         {{"taps", player.taps},
          {"dna_bought", player.dnaBought},
          {"videos_watched", player.videosWatched},
          {"incubator_taps", player.incubatorTaps},
          {"hatched_to_nursery", player.hatchedToNursery},
          {"repairs_for_coins", player.repairsForCoins},
          {"repairs_for_video", player.repairsForVideo},
          {"merges", player.merges},
          {"cards_chosen", player.cardsChosen},
          {"tiles_tapped", player.tilesTapped},
          {"location_visits", player.locationVisits},
          {"visits_given_up", player.visitsGivenUp}}},
        {"violation", violation ? Json{{"check", violation->check},
                                       {"message", violation->message},
                                       {"simulated_seconds", violationAt}}
                                : Json(nullptr)},
        {"plots", plots},
    };
    std::ofstream out(reportDir / "summary.json");
    out << summary.dump(2) << '\n';
    if (!out)
        throw StepError("cannot write " + (reportDir / "summary.json").string());
    if (violation) {
        err << "pelotrix: invariant broken at " << FormatClock(violationAt) << " (" << violation->check
            << "): " << violation->message << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Pelotrix::App
