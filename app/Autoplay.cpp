#include "app/Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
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
#include "app/autoplay/Plot.h"
#include "foundation/Catalogue.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "mahjong/Tile.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Text.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFramesPerSecond = 60;
constexpr long long kFramesPerMinute = 60LL * kFramesPerSecond;
constexpr double kLaboratoryStaySeconds = 90;  // play in the laboratory between round trips
constexpr int kIncubatorTapsPerVisit = 30;
constexpr long long kBonusPauseSeconds = 45;

enum BuildIndex { Loading = 0, Laboratory = 1, Incubators = 2, Nursery = 3, Mahjong = 4, Library = 5 };

struct Sample {
    double minutes;
    int coins;
    int eggs;
    int monsters;
    int cards;
    int roundsWon;
    int roundsLost;
};

// Plays the game through pointer input on the scene's named objects, as a diligent player
// would, and counts what happened for the report.
class Player {
public:
    Player(Session& session, ScriptRunner& runner, ScriptedAdNetwork& network)
        : _session(session),
          _runner(runner),
          _network(network),
          _random(session.engine().scene().buildIndex()) {}

    void Seed(uint64_t seed) { _random.seed(seed); }

    // One decision and the frames it takes (at least one).
    void Step() {
        long long before = Frames();
        if (Active("AdOverlay")) {
            if (_network.EndShownAd(true))
                ++videosWatched;
            Run(1);
        } else if (Interactable("LibraryPopupClose") && Tap("LibraryPopupClose")) {
        } else {
            switch (_session.engine().scene().buildIndex()) {
                case Laboratory:
                    PlayLaboratory();
                    break;
                case Incubators:
                    PlayIncubators();
                    break;
                case Nursery:
                    PlayNursery();
                    break;
                case Mahjong:
                    PlayMahjong();
                    break;
                case Library:
                    PlayLibrary();
                    break;
                default:
                    Run(10);
                    break;
            }
        }
        if (Frames() == before)
            Run(1);
    }

    long long Frames() const { return _session.manualClock()->frames(); }

    int taps = 0, dnaBought = 0, videosWatched = 0, incubatorTaps = 0, hatchedToNursery = 0;
    int repairsForCoins = 0, repairsForVideo = 0, merges = 0, cardsChosen = 0;
    int roundsWon = 0, roundsLost = 0, tilesTapped = 0;
    int locationVisits = 0;
    double wallSkippedSeconds = 0;
    std::map<std::string, int> eggsByRarity;

private:
    // --- input, through the frame's pointer dispatch
    GameObject* Find(const std::string& name) const { return _runner.FindNamed(name); }
    bool Active(const std::string& name) const { return Find(name) != nullptr; }
    bool Interactable(const std::string& name) const {
        GameObject* object = Find(name);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->IsInteractable();
    }
    std::string TextOf(const std::string& name) const {
        GameObject* object = Find(name);
        const Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : std::string();
    }
    void Run(long long frames) { _runner.RunFrames(frames); }
    bool TapObject(const GameObject& object) {
        auto point = PointerDispatch::ScreenPoint(object);
        if (!point)
            return false;
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, *point));
        Run(1);
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, *point));
        Run(1);
        return true;
    }
    bool Tap(const std::string& name) {
        GameObject* object = Find(name);
        return object != nullptr && TapObject(*object);
    }
    bool Drag(GameObject& from, GameObject& to) {
        auto start = PointerDispatch::ScreenPoint(from);
        auto end = PointerDispatch::ScreenPoint(to);
        if (!start || !end)
            return false;
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, *start));
        Run(1);
        constexpr int kMoveFrames = 10;
        Vector2 at = *start;
        for (int i = 1; i <= kMoveFrames; ++i) {
            at = *start + (*end - *start) * (static_cast<float>(i) / kMoveFrames);
            Input::Push(InputEvent::Pointer(InputEventType::PointerMove, at));
            Run(1);
        }
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, at));
        Run(1);
        return true;
    }

    // --- moving between locations with the navigation bar
    void GoTo(BuildIndex location) {
        static const std::map<int, const char*> kButtons = {{Laboratory, "LaboratoryButton"},
                                                            {Incubators, "IncubatorButton"},
                                                            {Nursery, "NurseryButton"},
                                                            {Mahjong, "MahjongButton"},
                                                            {Library, "LibraryButton"}};
        _visitFrames = Frames();
        _visitActions = 0;
        ++locationVisits;
        if (!Tap(kButtons.at(location)))
            Run(30);
        else
            Run(2);
    }
    double SecondsHere() const { return static_cast<double>(Frames() - _visitFrames) / kFramesPerSecond; }

    // --- locations
    void PlayLaboratory() {
        if (Active("EggScreenMain")) {
            PlayEggScreen();
            return;
        }
        _eggTitle.clear();
        _upgradeTried = false;
        if (Active("IncubatorsFull") || SecondsHere() > kLaboratoryStaySeconds) {
            static const BuildIndex kRoundTrip[] = {Incubators, Mahjong,    Incubators,
                                                    Library,    Incubators, Nursery};
            GoTo(Active("IncubatorsFull") ? Incubators : kRoundTrip[_nextTrip++ % std::size(kRoundTrip)]);
            return;
        }
        // A bonus video now and then, as a player accepts an offer, not at every frame it shows.
        if (Frames() >= _nextBonusFrame) {
            for (const char* bonus : {"TapBonusButton", "EggBonusButton"}) {
                if (Interactable(bonus) && Tap(bonus)) {
                    _nextBonusFrame = Frames() + kBonusPauseSeconds * kFramesPerSecond;
                    return;
                }
            }
        }
        std::vector<std::string> affordable;
        for (const char* name :
             {"DNAButton_Atom", "DNAButton_Agility", "DNAButton_Strength", "DNAButton_Love"})
            if (Interactable(name))
                affordable.push_back(name);
        if (!affordable.empty()) {
            std::uniform_int_distribution<size_t> pick(0, affordable.size() - 1);
            if (Tap(affordable[pick(_random)])) {
                ++dnaBought;
                return;
            }
        }
        if (Tap("TapArea"))
            ++taps;
    }

    // The egg screen after a full chain: a video upgrade when offered, else hatch.
    void PlayEggScreen() {
        if (_eggTitle.empty())
            _eggTitle = TextOf("EggTitle");
        if (!_upgradeTried && Interactable("UpgradeButton")) {
            _upgradeTried = Tap("UpgradeButton");
            Run(30);
            return;
        }
        if (Interactable("HatchButton") && Tap("HatchButton")) {
            std::string title = TextOf("EggTitle").empty() ? _eggTitle : TextOf("EggTitle");
            ++eggsByRarity[title.substr(0, title.find(' '))];
            _eggTitle.clear();
            _upgradeTried = false;
            _visitFrames = Frames();
            Run(30);
            return;
        }
        Run(15);
    }

    void PlayIncubators() {
        // A ready egg opens the egg screen here: crack it once, then hatch when the monster shows.
        if (Active("EggScreenMain")) {
            if (Interactable("HatchButton") && Tap("HatchButton")) {
                ++hatchedToNursery;
                Run(30);
            } else if (!_eggCracked && Interactable("CrackButton")) {
                _eggCracked = Tap("CrackButton");
                Run(10);
            } else {
                Run(15);
            }
            return;
        }
        _eggCracked = false;
        if (Active("FixPopup")) {
            if (Interactable("FixBuyButton") && Tap("FixBuyButton"))
                ++repairsForCoins;
            else if (Interactable("FixRewardButton") && Tap("FixRewardButton"))
                ++repairsForVideo;
            else
                Tap("FixCloseButton");
            Run(10);
            return;
        }
        double soonest = -1;
        for (int i = 1; i <= 4; ++i) {
            std::string name = "Incubator" + std::to_string(i);
            std::string shown = TextOf(name + "Text");
            if (shown == "Hatch" || shown == "Broken") {
                Tap(name);
                Run(10);
                return;
            }
            int h = 0, m = 0, s = 0;
            if (std::sscanf(shown.c_str(), "%d:%d:%d", &h, &m, &s) == 3) {
                double left = h * 3600.0 + m * 60.0 + s;
                if (soonest < 0 || left < soonest)
                    soonest = left;
                if (_visitActions < kIncubatorTapsPerVisit && Tap(name)) {
                    ++_visitActions;
                    ++incubatorTaps;
                    return;
                }
            }
        }
        // Every egg is counting and tapping is done for now: with all four busy the laboratory
        // can only wait, so the device is put away until the first egg is due.
        if (soonest > 0 && Active("IncubatorsFull")) {
            _session.manualClock()->SkipWallSeconds(soonest + 1);
            wallSkippedSeconds += soonest + 1;
            GoTo(Laboratory);
            return;
        }
        GoTo(Laboratory);
    }

    void PlayNursery() {
        if (Active("CardPopup")) {
            Tap("CardPopupClose");
            Run(10);
            return;
        }
        if (_visitActions < 20) {
            // Two monsters of one kind and star level merge into the next level.
            for (std::string_view kind : EnumTraits<MobType>::names) {
                for (const char* stars : {"One", "Two"}) {
                    std::string name = std::string(kind) + stars;
                    GameObject* first = Find(name);
                    GameObject* second = Find(name + "#1");
                    if (first != nullptr && second != nullptr && Drag(*first, *second)) {
                        ++merges;
                        ++_visitActions;
                        Run(30);
                        return;
                    }
                }
            }
        }
        if (SecondsHere() > 3)
            GoTo(Laboratory);
        else
            Run(30);
    }

    void PlayMahjong() {
        bool won = Active("WinScreen"), lost = Active("LoseScreen");
        if (won || lost) {
            if (!_roundOver) {
                _roundOver = true;
                ++(won ? roundsWon : roundsLost);
                _multiplied = false;
            }
            if (won && !_multiplied && Interactable("MultiplyButton")) {
                _multiplied = Tap("MultiplyButton");
            } else if (won && (Interactable("ClaimButton") || Interactable("NoThanksButton"))) {
                Tap(Interactable("ClaimButton") ? "ClaimButton" : "NoThanksButton");
                _roundsThisVisit++;
            } else if (lost && Interactable("RestartButton")) {
                Tap("RestartButton");
                _roundsThisVisit++;
            }
            Run(20);
            return;
        }
        if (_roundOver) {
            _roundOver = false;
            _inSlots.clear();
            _refused.clear();
            if (_roundsThisVisit >= 1) {
                _roundsThisVisit = 0;
                GoTo(Laboratory);
                return;
            }
        }
        PlayTile();
    }

    // Tile policy: an open tile of the kind with most tiles already waiting in the slots (it
    // completes a three soonest), ties broken by the kind with most open tiles on the board.
    void PlayTile() {
        std::map<MobType, std::vector<Tile*>> open;
        for (Tile* tile : _session.engine().scene().FindObjectsOfType<Tile>()) {
            if (tile->IsOpened && !tile->gameObject().destroyPending() && !_refused.count(tile))
                open[tile->MobType].push_back(tile);
        }
        if (open.empty()) {
            _refused.clear();
            Run(30);
            return;
        }
        MobType best = open.begin()->first;
        auto score = [&](MobType kind) { return std::make_pair(_inSlots[kind], open[kind].size()); };
        for (const auto& [kind, tiles] : open)
            if (score(kind) > score(best))
                best = kind;
        Tile* tile = open[best].front();
        Ref<GameObject> object = &tile->gameObject();
        if (!TapObject(tile->gameObject()))
            return;
        GameObject* still = object.Get();
        Tile* after = still ? still->GetComponent<Tile>() : nullptr;
        if (after != nullptr && after->IsOpened) {
            _refused.insert(tile);
            return;
        }
        ++tilesTapped;
        _refused.clear();
        _inSlots[best] = (_inSlots[best] + 1) % 3;
        Run(40);
    }

    void PlayLibrary() {
        if (_visitActions < 10 && StoredCount("amountOfChosedCards") < 5) {
            std::set<std::string> chosenKinds;
            for (int slot = 0; slot < 5; ++slot) {
                std::string card = _session.store().GetString(std::to_string(slot) + "_monsterCard", "null");
                if (card != "null" && !card.empty())
                    chosenKinds.insert(card.substr(0, card.find(',')));
            }
            for (GameObject* card : _session.engine().scene().FindByPrefix("Card_")) {
                const Button* button = card->GetComponent<Button>();
                if (!card->activeInHierarchy() || button == nullptr || !button->IsInteractable())
                    continue;
                std::string cardName = card->name.substr(5);
                bool taken = false;
                for (const std::string& kind : chosenKinds)
                    taken = taken || cardName.rfind(kind, 0) == 0;
                if (taken)
                    continue;
                ++_visitActions;
                if (TapObject(*card)) {
                    ++cardsChosen;
                    Run(60);
                    return;
                }
            }
        }
        GoTo(Laboratory);
    }

    int StoredCount(const std::string& key) const {
        try {
            return StoredInt(_session.store(), key);
        } catch (const std::exception&) {
            return 0;
        }
    }

    Session& _session;
    ScriptRunner& _runner;
    ScriptedAdNetwork& _network;
    std::mt19937_64 _random;

    long long _visitFrames = 0;
    long long _nextBonusFrame = 0;
    int _visitActions = 0;
    size_t _nextTrip = 0;
    std::string _eggTitle;
    bool _eggCracked = false;
    bool _upgradeTried = false;
    bool _roundOver = false;
    bool _multiplied = false;
    int _roundsThisVisit = 0;
    std::map<MobType, int> _inSlots;
    std::set<Tile*> _refused;
};

// What the store says of the collection: monsters kept (by star level) and cards unlocked.
struct Collection {
    std::map<std::string, int> monstersByStar{{"One", 0}, {"Two", 0}, {"Three", 0}};
    int monsters = 0;
    int cardsUnlocked = 0;
};

Collection ReadCollection(const KeyValueStore& store) {
    Collection collection;
    for (const std::string& key : store.Keys()) {
        if (store.TypeOf(key) != StoreValueType::String)
            continue;
        std::string text = store.GetString(key);
        if (text.empty())
            continue;
        try {
            if (key == "monsterSave") {
                auto list = Utils::DecodeStored<std::shared_ptr<DNAMain::MonsterList>>(text, key);
                if (list == nullptr)
                    continue;
                for (const DNAMain::MonsterPtr& monster : *list) {
                    if (monster == nullptr || monster->Star() == Stars::None)
                        continue;
                    ++collection.monstersByStar[ToString(monster->Star())];
                    ++collection.monsters;
                }
            } else if (key.size() > 5 && key.ends_with("_card") && Utils::DecodeStored<bool>(text, key)) {
                ++collection.cardsUnlocked;
            }
        } catch (const std::exception&) {
            // An undecodable value is the invariant check's to report.
        }
    }
    return collection;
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
    Debug::TakeLines();
    engine.LoadSceneNow(Loading);
    runner.RunFrames(1);

    const long long totalFrames = std::llround(hours * 3600.0 * kFramesPerSecond);
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const auto wallStart = std::chrono::steady_clock::now();
    auto lastDrawn = wallStart;

    long long coinsEarned = 0, coinsSpent = 0;
    int coins = 0;
    auto readCoins = [&] {
        try {
            return StoredInt(store, "coins_");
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
    long long nextCheck = kFramesPerMinute;
    auto eggCount = [&] {
        int n = 0;
        for (const auto& [rarity, count] : player.eggsByRarity)
            n += count;
        return n;
    };
    auto sample = [&] {
        Collection collection = ReadCollection(store);
        samples.push_back({static_cast<double>(player.Frames()) / kFramesPerMinute, coins, eggCount(),
                           collection.monsters, collection.cardsUnlocked, player.roundsWon,
                           player.roundsLost});
    };
    sample();

    while (player.Frames() < totalFrames && engine.isRunning()) {
        player.Step();
        int now = readCoins();
        if (now > coins)
            coinsEarned += now - coins;
        else
            coinsSpent += coins - now;
        coins = now;
        for (std::string& line : Debug::TakeLines())
            logSinceCheck.push_back(std::move(line));
        if (player.Frames() >= nextCheck) {
            nextCheck = (player.Frames() / kFramesPerMinute + 1) * kFramesPerMinute;
            sample();
            violation = CheckInvariants(store, logSinceCheck);
            logSinceCheck.clear();
            if (violation) {
                violationAt = static_cast<double>(player.Frames()) / kFramesPerSecond;
                break;
            }
        }
        if (terminal) {
            auto wallNow = std::chrono::steady_clock::now();
            if (wallNow - lastDrawn > std::chrono::milliseconds(200)) {
                lastDrawn = wallNow;
                DrawProgress(err, static_cast<double>(player.Frames()) / totalFrames,
                             static_cast<double>(player.Frames()) / kFramesPerSecond, coins, eggCount());
            }
        }
    }
    if (!violation) {
        violation = CheckInvariants(store, logSinceCheck);
        if (violation)
            violationAt = static_cast<double>(player.Frames()) / kFramesPerSecond;
    }
    sample();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const long long frames = player.Frames();
    const double simulatedSeconds = static_cast<double>(frames) / kFramesPerSecond;
    if (terminal) {
        DrawProgress(err, static_cast<double>(frames) / totalFrames, simulatedSeconds, coins, eggCount());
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
            points.emplace_back(s.minutes, field(s));
        return points;
    };
    auto writePlot = [&](const Image& image, const std::string& file) {
        if (image.WritePng((reportDir / file).string()))
            plots.push_back(file);
    };
    writePlot(DrawLineChart("Coins over time", "simulated minutes", "coins",
                            {{"coins held", Color::FromRgb(0xd9a400),
                              series([](const Sample& s) { return s.coins; })}}),
              "coins.png");
    writePlot(
        DrawLineChart(
            "Collection progress", "simulated minutes", "count",
            {{"eggs hatched", Color::FromRgb(0x3b7dd8), series([](const Sample& s) { return s.eggs; })},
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
        {"frames_per_wall_second", wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0.0},
        {"wall_time_skipped_seconds", player.wallSkippedSeconds},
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
          {"location_visits", player.locationVisits}}},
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
