// Every key the game writes, poisoned with a wrong value, while the real program starts every
// location: it must not crash, must name the key in its log and must leave the stored text as
// it was. The keys come from the save schema and from a store the game itself filled.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "app/SaveCommands.h"
#include "app/SaveSchema.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "foundation/Egg.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "incubation/IncubatorStates.h"
#include "platform/core/Debug.h"
#include "platform/store/OpenStore.h"

namespace Pelotrix::App {
namespace {

namespace fs = std::filesystem;

// A stored value in the store's own kinds, in StoreValueType order.
using Stored = std::variant<int32_t, float, std::string>;

std::string Show(const Stored& value) {
    if (auto* i = std::get_if<int32_t>(&value))
        return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value))
        return "float " + std::to_string(*f);
    return "string \"" + std::get<std::string>(value) + "\"";
}

std::map<std::string, Stored> ReadAll(const KeyValueStore& store) {
    std::map<std::string, Stored> values;
    for (const std::string& key : store.Keys()) {
        switch (*store.TypeOf(key)) {
            case StoreValueType::Int:
                values[key] = store.GetInt(key);
                break;
            case StoreValueType::Float:
                values[key] = store.GetFloat(key);
                break;
            case StoreValueType::String:
                values[key] = store.GetString(key);
                break;
        }
    }
    return values;
}

void Write(KeyValueStore& store, const std::string& key, const Stored& value) {
    if (auto* i = std::get_if<int32_t>(&value))
        store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
        store.SetFloat(key, *f);
    else
        store.SetString(key, std::get<std::string>(value));
}

bool SameStored(const Stored& a, const Stored& b) {
    if (a.index() != b.index())
        return false;
    if (auto* f = std::get_if<float>(&a))
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;  // NaN equals itself here
    return a == b;
}

// Starts every location by its build index, then walks the navigation bar through the
// locations, and ends as a killed process would: only what the game wrote while starting and
// running is in the store.
constexpr const char* kEveryLocation = R"(frames 2
scene 1
frames 10
log
scene 2
frames 10
log
scene 3
frames 10
log
scene 4
frames 10
log
scene 5
frames 10
log
scene 1
tap IncubatorButton
frames 2
tap NurseryButton
frames 2
tap LibraryButton
frames 2
tap MahjongButton
frames 10
log
kill
)";

struct Outcome {
    int exitCode = -1;
    std::string escaped;  // what escaped the session, if anything did
    std::string err;
    std::vector<std::string> log;
};

// The session runs in this process, as `pelotrix run` runs it: monster portraits drawn once
// are kept for the later sessions, which keeps the sweep to seconds.
Outcome RunEveryLocation(const fs::path& work) {
    Options options;
    options.positional = {"run", "-"};
    options.dataDir = (work / "data").string();
    options.seed = 11;
    options.now = "2026-03-02 10:00:00";
    (void)Debug::TakeLines();
    Outcome outcome;
    std::ostringstream out;
    std::ostringstream err;
    try {
        Session session(options, Session::Mode::Script);
        ScriptRunner runner(session, out, err);
        std::istringstream script(kEveryLocation);
        outcome.exitCode = runner.Run(script);
    } catch (const std::exception& e) {
        outcome.escaped = e.what();
    } catch (...) {
        outcome.escaped = "an exception of unknown type";
    }
    outcome.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && answer.contains("log"))
            for (const auto& entry : answer["log"])
                outcome.log.push_back(entry.get<std::string>());
    }
    return outcome;
}

// A fresh work folder per session, removed afterwards.
class WorkDir {
public:
    WorkDir() {
        std::string pattern = (fs::temp_directory_path() / "pelotrix-badinput-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

// The literal keys a pattern stands for, when it has no repetition: alternatives, optional
// groups and small character classes are spelled out. Empty when the pattern repeats.
std::vector<std::string> Spell(const std::string& pattern) {
    if (pattern.find_first_of("+*{\\.") != std::string::npos)
        return {};
    // Alternatives at the top level.
    std::vector<std::string> alternatives;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= pattern.size(); ++i) {
        if (i == pattern.size() || (pattern[i] == '|' && depth == 0)) {
            alternatives.push_back(pattern.substr(start, i - start));
            start = i + 1;
        } else if (pattern[i] == '(' || pattern[i] == '[') {
            ++depth;
        } else if (pattern[i] == ')' || pattern[i] == ']') {
            --depth;
        }
    }
    std::vector<std::string> keys;
    for (const std::string& alternative : alternatives) {
        std::vector<std::string> partial{""};
        for (size_t i = 0; i < alternative.size();) {
            std::vector<std::string> choices;
            size_t next = i + 1;
            if (alternative[i] == '(') {
                size_t close = alternative.find(')', i);
                choices = Spell(alternative.substr(i + 1, close - i - 1));
                next = close + 1;
            } else if (alternative[i] == '[') {
                size_t close = alternative.find(']', i);
                for (size_t c = i + 1; c < close; ++c) {
                    if (c + 2 < close && alternative[c + 1] == '-') {
                        for (char x = alternative[c]; x <= alternative[c + 2]; ++x)
                            choices.emplace_back(1, x);
                        c += 2;
                    } else {
                        choices.emplace_back(1, alternative[c]);
                    }
                }
                next = close + 1;
            } else {
                choices.emplace_back(1, alternative[i]);
            }
            if (next < alternative.size() && alternative[next] == '?') {
                choices.emplace_back("");
                ++next;
            }
            std::vector<std::string> longer;
            for (const std::string& head : partial)
                for (const std::string& tail : choices)
                    longer.push_back(head + tail);
            partial = std::move(longer);
            i = next;
        }
        keys.insert(keys.end(), partial.begin(), partial.end());
    }
    return keys;
}

// The keys a rule stands for: its fixed keys, or those its pattern spells.
std::vector<std::string> KeysOf(const SaveSchema::KeyRule& rule) {
    return rule.keys.empty() ? Spell(rule.pattern) : rule.keys;
}

const SaveSchema::KeyRule* RuleOf(const std::vector<SaveSchema::KeyRule>& rules, const std::string& key) {
    for (const auto& rule : rules) {
        bool listed = std::find(rule.keys.begin(), rule.keys.end(), key) != rule.keys.end();
        if (listed || (rule.keys.empty() && std::regex_match(key, std::regex(rule.pattern))))
            return &rule;
    }
    return nullptr;
}

// Streams to build wrong values from.
DNAMain::EggPtr SampleEgg() {
    return std::make_shared<DNAMain::Egg>(
        DNAMain::EggType::OwlEgg, DNAMain::Rare::Common,
        std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One));
}
std::shared_ptr<DNAMain::MonsterList> SampleList() {
    auto list = std::make_shared<DNAMain::MonsterList>();
    list->Add(std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One));
    return list;
}

// A valid stream of the class a rule asks for, when this test knows how to make one.
std::optional<std::string> ValidStream(const std::string& streamClass) {
    using namespace Utils;
    if (streamClass == StreamTraits<bool>::className)
        return EncodeBoxed(true);
    if (streamClass == StreamTraits<int32_t>::className)
        return EncodeBoxed(int32_t{3});
    if (streamClass == StreamTraits<float>::className)
        return EncodeBoxed(2.5f);
    if (streamClass == EnumTraits<Incubator::IncubatorStates>::className)
        return EncodeStored(Incubator::IncubatorStates::Filled);
    if (streamClass == StreamTraits<DNAMain::EggPtr>::className)
        return EncodeStored(SampleEgg());
    if (streamClass == MonsterListClassName())
        return EncodeStored(SampleList());
    return std::nullopt;
}

// A stream whose graph is `sample`'s with one change.
std::string Edited(const std::string& sample, void (*edit)(Utils::Graph&)) {
    Utils::Graph graph = Nrbf::Decode(Base64::Decode(sample));
    edit(graph);
    return Base64::Encode(Nrbf::Encode(graph));
}

// Key families that another key can hide, checked for their log line in a session of their
// own: a card slot is read only below the chosen-card count and a DNA entry only below the
// filled count (the guard opens them), a card's chosen flag only once its unlocked flag was
// read, and a monster level only for a card whose flags were read.
struct Guard {
    const char* sampleKey;                                    // a key of the family's schema rule
    const char* keys;                                         // which of the rule's keys
    std::vector<std::pair<const char*, Stored>> guardValues;  // sound values that open the family
    std::vector<std::string> extraKeys;                       // keys beyond those the sweep finds
};
const std::vector<Guard>& Guards() {
    static const std::vector<Guard> guards = {
        {"0_monsterCard", ".*", {{"amountOfChosedCards", Utils::EncodeBoxed(int32_t{5})}}, {}},
        {"DNA_0",
         ".*",
         {{"amountFilled", Utils::EncodeBoxed(int32_t{4})}},
         {"DNA_0", "DNA_1", "DNA_2", "DNA_3"}},
        {"OwlOne_card", ".*_card", {}, {}},
        {"OwlOne_card", ".*_cardChosed", {}, {}},
        {"Owl_monster", ".*", {}, {}},
    };
    return guards;
}
bool InGuard(const Guard& guard, const SaveSchema::KeyRule& rule, const std::string& key) {
    const std::string sample = guard.sampleKey;
    bool family = std::find(rule.keys.begin(), rule.keys.end(), sample) != rule.keys.end() ||
                  (rule.keys.empty() && std::regex_match(sample, std::regex(rule.pattern)));
    return family && std::regex_match(key, std::regex(guard.keys));
}
bool Guarded(const SaveSchema::KeyRule& rule, const std::string& key) {
    for (const Guard& guard : Guards())
        if (InGuard(guard, rule, key))
            return true;
    return false;
}

// Keys the game itself writes while the locations start or are left, so a wrong value there is
// replaced by design.
const std::vector<std::pair<std::regex, const char*>>& RewrittenAtStart() {
    static const std::vector<std::pair<std::regex, const char*>> keys = {
        {std::regex("Incubator[1-4]_state"),
         "each incubator enters its state when it starts, and entering a state saves it"},
        {std::regex("Date"), "the idle timer stamps the current date and time when a location is left"},
    };
    return keys;
}
bool IsRewrittenAtStart(const std::string& key) {
    for (const auto& [pattern, why] : RewrittenAtStart())
        if (std::regex_match(key, pattern))
            return true;
    return false;
}

// Keys the game fills while the locations start but reads nowhere there: the monster levels
// of the two kinds that have no card, and the DNA level that only analytics reads, when an
// event goes out.
const std::set<std::string>& WrittenButNotRead() {
    static const std::set<std::string> keys = {"Empty_monster", "NextEvolution_monster", "dnaLevel"};
    return keys;
}

// One kind of wrong value: what it is for a key of a rule (none when it does not apply), and
// whether the game must be able to tell it is wrong (and so log the key).
struct BadKind {
    const char* name;
    std::optional<Stored> (*valueFor)(const SaveSchema::KeyRule& rule, const std::string& key);
    bool mustLog;
};

bool IsStream(const SaveSchema::KeyRule& rule) {
    return !rule.streamClass.empty();
}

const std::vector<BadKind>& BadKinds() {
    using namespace Utils;
    static const std::vector<BadKind> kinds = {
        {"garbageText",
         [](const SaveSchema::KeyRule&, const std::string&) -> std::optional<Stored> {
             return "~not a saved value~";
         },
         true},
        {"otherStoreType",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (rule.storeType == StoreValueType::String)
                 return int32_t{7};
             return 1.5f;
         },
         true},
        {"streamWhereTextBelongs",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (IsStream(rule) || rule.storeType != StoreValueType::String)
                 return std::nullopt;
             return EncodeBoxed(int32_t{1});
         },
         true},
        {"otherBoxedType",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (!IsStream(rule))
                 return std::nullopt;
             if (rule.streamClass == StreamTraits<int32_t>::className)
                 return EncodeBoxed(true);
             return EncodeBoxed(int32_t{1});
         },
         true},
        {"otherClass",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (!IsStream(rule))
                 return std::nullopt;
             if (rule.streamClass == EnumTraits<Incubator::IncubatorStates>::className)
                 return EncodeStored(DNAMain::Rare::Epic);  // same number, another enumeration
             if (rule.streamClass == StreamTraits<DNAMain::EggPtr>::className)
                 return EncodeStored(SampleList());
             return EncodeStored(SampleEgg());
         },
         true},
        {"truncatedStream",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (!IsStream(rule))
                 return std::nullopt;
             std::string whole = ValidStream(rule.streamClass).value_or(EncodeStored(SampleEgg()));
             return whole.substr(0, whole.size() / 2 / 4 * 4);  // whole Base64 quads, half the stream
         },
         true},
        // Numbers and names that decode but mean nothing to the game.
        {"outsideItsRange",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (rule.format == "star level")
                 return int32_t{7};
             if (rule.format == "card slot")
                 return std::string("Owl,None");
             if (rule.format == "DNA kind")
                 return std::string("Plasma");
             if (rule.format == "local date")
                 return std::string("13/45/2026 99:99:99");
             if (rule.streamClass == EnumTraits<Incubator::IncubatorStates>::className)
                 return EncodeStored(static_cast<Incubator::IncubatorStates>(99));
             if (rule.streamClass == StreamTraits<DNAMain::EggPtr>::className)
                 return Edited(EncodeStored(SampleEgg()), [](Graph& egg) { egg["_rare"]["value__"] = 99; });
             if (rule.streamClass == MonsterListClassName())
                 return Edited(EncodeStored(SampleList()), [](Graph& list) { list["_size"] = 1000000; });
             return std::nullopt;
         },
         true},
        // Counts and indices far beyond what play reaches: the game may take them as they are,
        // but must not crash on them.
        {"negativeNumber",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (rule.streamClass == StreamTraits<int32_t>::className)
                 return EncodeBoxed(int32_t{-5});
             if (rule.streamClass == StreamTraits<float>::className)
                 return EncodeBoxed(-1e30f);
             if (rule.format == "int" || rule.format == "star level" || rule.format == "flag")
                 return int32_t{-1};
             return std::nullopt;
         },
         false},
        {"hugeNumber",
         [](const SaveSchema::KeyRule& rule, const std::string&) -> std::optional<Stored> {
             if (rule.streamClass == StreamTraits<int32_t>::className)
                 return EncodeBoxed(std::numeric_limits<int32_t>::max());
             if (rule.streamClass == StreamTraits<float>::className)
                 return EncodeBoxed(std::numeric_limits<float>::quiet_NaN());
             if (rule.format == "int" || rule.format == "flag")
                 return std::numeric_limits<int32_t>::max();
             return std::nullopt;
         },
         false},
    };
    return kinds;
}

// The keys to poison and the session log of an untouched game, found once.
class BadInputTest : public ::testing::TestWithParam<BadKind> {
protected:
    static void SetUpTestSuite() {
        rules = SaveSchema::Rules();
        WorkDir work;
        clean = RunEveryLocation(work.path());
        played = ReadAll(*OpenStoreReadOnly((work.path() / "data").string()));
        std::set<std::string> found;
        for (const auto& [key, value] : played)
            found.insert(key);
        for (const auto& rule : rules)
            for (const std::string& key : KeysOf(rule))
                found.insert(key);
        for (const Guard& guard : Guards())
            found.insert(guard.extraKeys.begin(), guard.extraKeys.end());
        keys.assign(found.begin(), found.end());
    }

    struct Poisoned {
        std::map<std::string, Stored> values;
        std::map<std::string, const SaveSchema::KeyRule*> ruleOf;
    };

    // The kind's wrong value for every key of the rules `pick` accepts.
    static Poisoned Poison(const BadKind& kind,
                           bool (*pick)(const SaveSchema::KeyRule&, const std::string&)) {
        Poisoned poisoned;
        for (const std::string& key : keys) {
            const SaveSchema::KeyRule* rule = RuleOf(rules, key);
            if (!rule || !pick(*rule, key))
                continue;
            if (auto value = kind.valueFor(*rule, key)) {
                poisoned.values[key] = *value;
                poisoned.ruleOf[key] = rule;
            }
        }
        return poisoned;
    }

    // Runs every location over a fresh store holding `extra` and `poisoned`, and checks the
    // outcome; `mustLog` tells which poisoned keys need a log line.
    static void Check(const BadKind& kind, const Poisoned& poisoned,
                      const std::map<std::string, Stored>& extra,
                      bool (*mustLog)(const SaveSchema::KeyRule&, const std::string&)) {
        ASSERT_FALSE(poisoned.values.empty()) << kind.name << " poisons no key";
        WorkDir work;
        {
            auto store = OpenStore((work.path() / "data").string());
            for (const auto& [key, value] : extra)
                Write(*store, key, value);
            for (const auto& [key, value] : poisoned.values)
                Write(*store, key, value);
        }
        Outcome outcome = RunEveryLocation(work.path());
        EXPECT_EQ(outcome.escaped, "");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;

        std::set<std::string> cleanLines(clean.log.begin(), clean.log.end());
        std::vector<std::string> newLines;
        for (const std::string& line : outcome.log)
            if (!cleanLines.count(line))
                newLines.push_back(line);
        for (const std::string& line : newLines)
            EXPECT_EQ(line.find("Exception"), std::string::npos) << line;

        auto after = ReadAll(*OpenStoreReadOnly((work.path() / "data").string()));
        for (const auto& [key, value] : poisoned.values) {
            SCOPED_TRACE(key + " holding " + Show(value));
            // A key the started locations write is one they read: it must be reported. Keys that
            // only the schema knows (the round's keys) are never read here and only must survive.
            bool read = (played.count(key) || extra.size()) && !WrittenButNotRead().count(key);
            if (kind.mustLog && read && mustLog(*poisoned.ruleOf.at(key), key)) {
                std::regex naming("(^|[^A-Za-z0-9_])" +
                                  std::regex_replace(key, std::regex("[^A-Za-z0-9_ ]"), "\\$&") +
                                  "([^A-Za-z0-9_]|$)");
                bool named = false;
                for (const std::string& line : newLines)
                    named = named || std::regex_search(line, naming);
                EXPECT_TRUE(named) << "no log line names the key";
            }
            if (IsRewrittenAtStart(key))
                continue;
            auto it = after.find(key);
            ASSERT_NE(it, after.end()) << "the key is gone";
            EXPECT_TRUE(SameStored(it->second, value)) << "now holds " << Show(it->second);
        }
    }

    static inline std::vector<SaveSchema::KeyRule> rules;
    static inline Outcome clean;
    static inline std::map<std::string, Stored> played;
    static inline std::vector<std::string> keys;
};

TEST_F(BadInputTest, TheCleanSessionRunsAndEveryKeyIsKnown) {
    EXPECT_EQ(clean.escaped, "");
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    for (const auto& [key, value] : played)
        EXPECT_NE(RuleOf(rules, key), nullptr)
            << key << " is written by the game but unknown to the save schema";
    for (const auto& rule : rules) {
        bool covered = false;
        for (const std::string& key : keys)
            covered = covered || RuleOf(rules, key) == &rule;
        EXPECT_TRUE(covered) << (rule.keys.empty() ? rule.pattern : rule.keys.front())
                             << " has no key to poison";
    }
}

// Every key at once with the kind's wrong value; the keys only read behind a guard are
// poisoned too (they must stay untouched) but need no log line here.
TEST_P(BadInputTest, EveryKeyAtOnce) {
    Poisoned poisoned =
        Poison(GetParam(), [](const SaveSchema::KeyRule&, const std::string&) { return true; });
    Check(GetParam(), poisoned, {},
          [](const SaveSchema::KeyRule& rule, const std::string& key) { return !Guarded(rule, key); });
}

// Each guarded family alone, its guard open, so every one of its keys is read.
TEST_P(BadInputTest, GuardedKeysBehindAnOpenGuard) {
    for (const Guard& guard : Guards()) {
        SCOPED_TRACE(std::string(guard.sampleKey) + " " + guard.keys);
        static const Guard* current;
        current = &guard;
        Poisoned poisoned = Poison(GetParam(), [](const SaveSchema::KeyRule& rule, const std::string& key) {
            return InGuard(*current, rule, key);
        });
        if (poisoned.values.empty())
            continue;  // the kind has no value for this family
        std::map<std::string, Stored> extra(guard.guardValues.begin(), guard.guardValues.end());
        Check(GetParam(), poisoned, extra,
              [](const SaveSchema::KeyRule&, const std::string&) { return true; });
    }
}

INSTANTIATE_TEST_SUITE_P(App, BadInputTest, ::testing::ValuesIn(BadKinds()),
                         [](const auto& param) { return std::string(param.param.name); });

// Damaged store files: the game must not crash, must not replace the file, must say in words
// what happened and where the file was kept, and must keep it byte for byte. A value of no
// known kind in one key is no damaged file: the game starts, names the key and keeps the value.
struct DamagedStore {
    const char* name;
    std::string (*damage)(const std::string& good);  // the file's bytes, from a good store's
    const char* wideKey;                             // or: this key gets a 64-bit integer
};

constexpr size_t kPage = 4096;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

const std::vector<DamagedStore>& DamagedStores() {
    static const std::vector<DamagedStore> stores = {
        {"empty", [](const std::string&) { return std::string(); }, nullptr},
        {"oneByte", [](const std::string&) { return std::string("S"); }, nullptr},
        {"cutAtTheFirstPageBoundary", [](const std::string& good) { return good.substr(0, kPage); }, nullptr},
        {"cutAtTheLastPageBoundary",
         [](const std::string& good) { return good.substr(0, good.size() - kPage); }, nullptr},
        {"cutInsideTheLastPage", [](const std::string& good) { return good.substr(0, good.size() - 1000); },
         nullptr},
        {"cutInsideTheHeaderPage", [](const std::string& good) { return good.substr(0, 2000); }, nullptr},
        {"bytesFlippedInAPageHeader",
         [](const std::string& good) {
             std::string bad = good;
             for (size_t i = 0; i < 8; ++i)
                 bad[good.size() - kPage + i] = static_cast<char>(bad[good.size() - kPage + i] ^ 0x5a);
             return bad;
         },
         nullptr},
        {"bytesFlippedInTheFileHeader",
         [](const std::string& good) {
             std::string bad = good;
             bad[16] = static_cast<char>(0x7f);  // page size: no power of two
             return bad;
         },
         nullptr},
        {"wideIntegerInAStreamKey", nullptr, "libraryAvailable"},
        {"wideIntegerInAnIntKey", nullptr, "Owl_monster"},
    };
    return stores;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamagedStore> {
protected:
    // A store the game filled, closed so that its log is in the file.
    static void SetUpTestSuite() {
        WorkDir work;
        Outcome outcome = RunEveryLocation(work.path());
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err << outcome.escaped;
        { auto store = OpenStore((work.path() / "data").string()); }
        good = ReadFile(work.path() / "data" / "pelotrix.db");
        ASSERT_GT(good.size(), 3 * kPage);
    }
    static inline std::string good;
};

TEST_P(DamagedStoreTest, IsNeverHiddenNorReplaced) {
    const DamagedStore& c = GetParam();
    WorkDir work;
    const fs::path data = work.path() / "data";
    fs::create_directories(data);
    const fs::path file = data / "pelotrix.db";
    WriteFile(file, c.damage ? c.damage(good) : good);
    if (c.wideKey) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string sql = std::string("UPDATE kv SET value = 4294967296 WHERE key = '") + c.wideKey + "'";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    }
    const std::string bytes = ReadFile(file);

    // The save tools only read: they report and change nothing.
    {
        std::ostringstream out, err;
        Options options;
        options.positional = {"save", "check"};
        options.dataDir = data.string();
        int rc = -1;
        std::string message;
        try {
            rc = RunSaveCommand(options, out, err);
        } catch (const UsageError& e) {
            rc = 2;
            message = e.what();
        }
        if (c.wideKey) {
            EXPECT_EQ(rc, 1);
            EXPECT_NE(out.str().find(std::string("\"") + c.wideKey + "\",\"error\":\"holds a 64-bit integer"),
                      std::string::npos)
                << out.str();
        } else {
            EXPECT_EQ(rc, 2);
            EXPECT_NE(message.find("damaged"), std::string::npos) << message;
        }
        EXPECT_EQ(ReadFile(file), bytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    }

    Outcome outcome = RunEveryLocation(work.path());
    if (c.wideKey) {
        EXPECT_EQ(outcome.escaped, "");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        bool named = false;
        for (const std::string& line : outcome.log) {
            EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
            named = named || line.find(std::string("\"") + c.wideKey + "\"") != std::string::npos;
        }
        EXPECT_TRUE(named) << "no log line names " << c.wideKey;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* query = nullptr;
        std::string sql = std::string("SELECT value FROM kv WHERE key = '") + c.wideKey + "'";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
        ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int64(query, 0), 4294967296) << "the value was replaced";
        sqlite3_finalize(query);
        sqlite3_close(db);
        return;
    }
    // Nothing ran on the damaged file, and nothing took its place.
    EXPECT_EQ(outcome.exitCode, -1);
    EXPECT_NE(outcome.escaped.find("damaged"), std::string::npos) << outcome.escaped;
    std::vector<fs::path> entries(fs::directory_iterator(data), fs::directory_iterator{});
    ASSERT_EQ(entries.size(), 1u);
    const fs::path copy = entries[0];
    EXPECT_EQ(copy.filename().string().rfind("pelotrix.db.damaged-", 0), 0u) << copy;
    EXPECT_NE(outcome.escaped.find(copy.string()), std::string::npos) << outcome.escaped;
    EXPECT_EQ(ReadFile(copy), bytes);
}

INSTANTIATE_TEST_SUITE_P(App, DamagedStoreTest, ::testing::ValuesIn(DamagedStores()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Pelotrix::App
