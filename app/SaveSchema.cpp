#include "app/SaveSchema.h"

#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <utility>

#include "foundation/Catalogue.h"
#include "foundation/Counter.h"
#include "foundation/EnumTraits.h"
#include "foundation/SavableValue.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "incubation/Incubator.h"
#include "incubation/IncubatorStates.h"

namespace Pelotrix::App {

namespace {

// What a persistent value's stream must hold.
enum class Stream { Bool, Int, Float, IncubatorState, Egg, Monster, MonsterList };

// A plain key's own format.
enum class Plain { StarIndex, CardSlot, DnaName, AnyInt, LocalDate, Flag };

// The keys of a rule: a whole-key regular expression, or, for the incubators' keys, one key
// per incubator: its object name followed by the suffix of the value it stores.
struct Rule {
    const char* pattern;             // null for an incubator rule
    const char* incubatorKeySuffix;  // null for a pattern rule
    bool isStream;
    Stream stream;
    Plain plain;
};

constexpr Rule StreamRule(const char* pattern, Stream stream) {
    return {pattern, nullptr, true, stream, Plain::AnyInt};
}
constexpr Rule IncubatorRule(const char* keySuffix, Stream stream) {
    return {nullptr, keySuffix, true, stream, Plain::AnyInt};
}
constexpr Rule PlainRule(const char* pattern, Plain plain) {
    return {pattern, nullptr, false, Stream::Int, plain};
}

// Every key the game writes, by the component that owns it.
const std::array kRules = {
    StreamRule(DNAMain::Counter::kCoinsKey, Stream::Int),
    StreamRule("amountOfChosedCards|amountOfFilledIncubators", Stream::Int),
    StreamRule("libraryAvailable", Stream::Bool),
    StreamRule("chainCount|firstEggsCount|eggCount", Stream::Int),
    StreamRule("switch", Stream::Bool),
    StreamRule("countWhole|atCount|agilCount|strCount|lvCount|amountFilled", Stream::Int),
    IncubatorRule(Incubator::Incubator::kStateKeySuffix, Stream::IncubatorState),
    IncubatorRule(Incubator::Incubator::kEggKeySuffix, Stream::Egg),
    StreamRule("judgedEgg|sentEgg", Stream::Egg),
    StreamRule("judgedEggUpgraded", Stream::Bool),
    StreamRule("sentMonster", Stream::Monster),
    IncubatorRule(Incubator::Incubator::kTimerKeySuffix, Stream::Float),
    StreamRule("amountOfCrashed|amountOfCrashedIncubator", Stream::Int),
    StreamRule("timerSave", Stream::Float),
    StreamRule("monsterSave", Stream::MonsterList),
    StreamRule("[A-Za-z]+(One|Two|Three)_card(Chosed)?", Stream::Bool),
    StreamRule("Level|TotalLevels|Total Coins", Stream::Int),
    StreamRule("tutorialMahjong|tutorialBoard", Stream::Bool),
    StreamRule("tapTutor|dnaBuyTutor|incubatorTutor|mergeTutor|libraryTutor|mahjongTutor", Stream::Bool),
    StreamRule("Sound|Music", Stream::Bool),
    PlainRule("[A-Za-z]+_monster", Plain::StarIndex),
    PlainRule("[0-4]_monsterCard", Plain::CardSlot),
    PlainRule("DNA_(0|[1-9][0-9]*)", Plain::DnaName),
    PlainRule("dnaLevel|tempLvl|LvlForFence|LocationNum|Coins", Plain::AnyInt),
    PlainRule("vibration|ZRVibrationsActive", Plain::Flag),
    PlainRule("Date", Plain::LocalDate),
};

// The keys of an incubator rule, one per incubator.
std::vector<std::string> IncubatorKeys(const char* keySuffix) {
    std::vector<std::string> keys;
    for (int index = 1; index <= Incubator::Incubator::kCount; ++index)
        keys.push_back(Incubator::Incubator::ObjectName(index) + keySuffix);
    return keys;
}

bool Matches(const Rule& rule, const std::string& key) {
    if (rule.incubatorKeySuffix) {
        std::vector<std::string> keys = IncubatorKeys(rule.incubatorKeySuffix);
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    static thread_local std::vector<std::regex> compiled;
    if (compiled.empty()) {
        for (const Rule& r : kRules)
            compiled.emplace_back(r.pattern ? r.pattern : "");
    }
    return std::regex_match(key, compiled[static_cast<size_t>(&rule - kRules.data())]);
}

// The kind with its article: "an int", "a float", "a string".
std::string TypeName(StoreValueType type) {
    return std::string(type == StoreValueType::Int ? "an " : "a ") + StoreValueTypeName(type);
}

std::optional<std::string> ExpectType(const KeyValueStore& store, const std::string& key,
                                      StoreValueType type) {
    auto actual = store.TypeOf(key);
    if (actual != type)
        return "holds " + (actual ? TypeName(*actual) : std::string("nothing")) + " where " + TypeName(type) +
               " belongs";
    return std::nullopt;
}

// Reads the stream back as the persistent value of its key would; any error is the problem.
template <typename T>
std::optional<std::string> ReadsAs(const std::string& text, const std::string& key) {
    try {
        (void)Utils::DecodeStored<T>(text, key);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> CheckStream(const KeyValueStore& store, const std::string& key, Stream stream) {
    if (auto wrong = ExpectType(store, key, StoreValueType::String))
        return wrong;
    std::string text = store.GetString(key);
    if (text.empty())
        return std::nullopt;  // read back as the default
    switch (stream) {
        case Stream::Bool:
            return ReadsAs<bool>(text, key);
        case Stream::Int:
            return ReadsAs<int32_t>(text, key);
        case Stream::Float:
            return ReadsAs<float>(text, key);
        case Stream::IncubatorState:
            return ReadsAs<Incubator::IncubatorStates>(text, key);
        case Stream::Egg:
            return ReadsAs<DNAMain::EggPtr>(text, key);
        case Stream::Monster:
            return ReadsAs<DNAMain::MonsterPtr>(text, key);
        case Stream::MonsterList:
            return ReadsAs<std::shared_ptr<DNAMain::MonsterList>>(text, key);
    }
    return std::nullopt;
}

std::optional<std::string> CheckPlain(const KeyValueStore& store, const std::string& key, Plain plain) {
    switch (plain) {
        case Plain::StarIndex: {
            if (auto wrong = ExpectType(store, key, StoreValueType::Int))
                return wrong;
            int32_t v = store.GetInt(key);
            if (v < 0 || v > 3)
                return "star level " + std::to_string(v) + " is outside 0 to 3";
            if (!TryParse<MobType>(key.substr(0, key.size() - std::string("_monster").size())))
                return "names no monster kind";
            return std::nullopt;
        }
        case Plain::CardSlot: {
            if (auto wrong = ExpectType(store, key, StoreValueType::String))
                return wrong;
            std::string v = store.GetString(key);
            if (v == "null")
                return std::nullopt;
            auto comma = v.find(',');
            if (comma == std::string::npos || !TryParse<MobType>(v.substr(0, comma)) ||
                !TryParse<Stars>(v.substr(comma + 1)) || TryParse<Stars>(v.substr(comma + 1)) == Stars::None)
                return "\"" + v +
                       "\" is neither \"null\" nor a monster kind, a comma and a star level (One, Two or "
                       "Three)";
            return std::nullopt;
        }
        case Plain::DnaName: {
            if (auto wrong = ExpectType(store, key, StoreValueType::String))
                return wrong;
            std::string v = store.GetString(key);
            if (v != "Atom" && v != "Agility" && v != "Strength" && v != "Love")
                return "\"" + v + "\" is not a DNA kind";
            return std::nullopt;
        }
        case Plain::AnyInt:
            return ExpectType(store, key, StoreValueType::Int);
        case Plain::Flag:
            return ExpectType(store, key, StoreValueType::Int);
        case Plain::LocalDate: {
            if (auto wrong = ExpectType(store, key, StoreValueType::String))
                return wrong;
            static const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2}( [AP]M)?)");
            if (!std::regex_match(store.GetString(key), date))
                return "not a local date and time";
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string StreamClass(Stream stream) {
    switch (stream) {
        case Stream::Bool:
            return std::string(Utils::StreamTraits<bool>::className);
        case Stream::Int:
            return std::string(Utils::StreamTraits<int32_t>::className);
        case Stream::Float:
            return std::string(Utils::StreamTraits<float>::className);
        case Stream::IncubatorState:
            return std::string(EnumTraits<Incubator::IncubatorStates>::className);
        case Stream::Egg:
            return std::string(Utils::StreamTraits<DNAMain::EggPtr>::className);
        case Stream::Monster:
            return std::string(Utils::StreamTraits<DNAMain::MonsterPtr>::className);
        case Stream::MonsterList:
            return Utils::MonsterListClassName();
    }
    return {};
}

const char* PlainFormat(Plain plain) {
    switch (plain) {
        case Plain::StarIndex:
            return "star level";
        case Plain::CardSlot:
            return "card slot";
        case Plain::DnaName:
            return "DNA kind";
        case Plain::AnyInt:
            return "int";
        case Plain::LocalDate:
            return "local date";
        case Plain::Flag:
            return "flag";
    }
    return "";
}

StoreValueType PlainStoreType(Plain plain) {
    switch (plain) {
        case Plain::CardSlot:
        case Plain::DnaName:
        case Plain::LocalDate:
            return StoreValueType::String;
        case Plain::StarIndex:
        case Plain::AnyInt:
        case Plain::Flag:
            return StoreValueType::Int;
    }
    return StoreValueType::Int;
}

}  // namespace

std::vector<SaveSchema::KeyRule> SaveSchema::Rules() {
    std::vector<KeyRule> rules;
    for (const Rule& rule : kRules) {
        KeyRule out;
        if (rule.incubatorKeySuffix)
            out.keys = IncubatorKeys(rule.incubatorKeySuffix);
        else
            out.pattern = rule.pattern;
        if (rule.isStream) {
            out.storeType = StoreValueType::String;
            out.streamClass = StreamClass(rule.stream);
        } else {
            out.storeType = PlainStoreType(rule.plain);
            out.format = PlainFormat(rule.plain);
        }
        rules.push_back(std::move(out));
    }
    return rules;
}

std::optional<std::string> SaveSchema::Check(const KeyValueStore& store, const std::string& key) {
    if (auto odd = store.Unreadable(key))
        return "holds " + *odd + ", a value of no known kind";
    for (const Rule& rule : kRules) {
        if (!Matches(rule, key))
            continue;
        return rule.isStream ? CheckStream(store, key, rule.stream) : CheckPlain(store, key, rule.plain);
    }
    // Unknown keys: a string that looks like a stream must decode.
    if (store.TypeOf(key) == StoreValueType::String) {
        std::string text = store.GetString(key);
        if (Nrbf::LooksLikeStream(text)) {
            try {
                Nrbf::Decode(Base64::Decode(text));
            } catch (const std::exception& e) {
                return std::string("looks like a stream but does not decode: ") + e.what();
            }
        }
    }
    return std::nullopt;
}

}  // namespace Pelotrix::App
