/*
 * Decides whether a stored key holds what the game expects of it. AllRules is the single table
 * behind both public methods: Check applies the first rule that matches a key, and Rules exports
 * the same table in the same order. A rule either names the type a Base64 stream must decode to,
 * tested by CheckStream, or a plain format, tested by CheckPlain. Problems travel as optional
 * text, where nullopt means that none was found. Keys that match no rule get only a decoding test.
 */
#include "app/SaveSchema.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <utility>

#include "foundation/AFKTimer.h"
#include "foundation/Catalogue.h"
#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/SavableValue.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "incubation/CrashIncubators.h"
#include "incubation/Incubator.h"
#include "incubation/IncubatorStates.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/DNASaver.h"
#include "laboratory/LaboratoryBonusController.h"
#include "laboratory/TimeSO.h"
#include "monetization/CustomAnalytics.h"
#include "nursery/CardObject.h"
#include "round/ClaimCoins.h"
#include "round/LevelFence.h"
#include "round/LevelManager.h"
#include "round/LoadSystem.h"
#include "round/MahjongTutor.h"
#include "round/MainMenuUI.h"
#include "round/TutorialBoardFinish.h"
#include "round/VictoryScreen.h"
#include "shell/SoundManager.h"
#include "shell/Tutorial.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::App {

namespace {

// What a persistent value's stream must hold.
enum class Stream { Bool, Int, Float, IncubatorState, Egg, Monster, MonsterList };

// A plain key's own format.
enum class Plain { StarIndex, CardSlot, DnaName, AnyInt, LocalDate, Flag };

// The keys of a rule: the fixed keys of one family, spelled by the constants and key
// functions of the code that owns them, or, for families without a fixed set, a whole-key
// regular expression built around the owner's prefix or suffix.
struct Rule {
    std::vector<std::string> keys;  // empty for a pattern rule
    std::string pattern;            // empty for a rule of fixed keys
    // Chooses which of the next two members counts; the other holds a filler set by the builder
    // functions below.
    bool isStream;
    Stream stream;
    Plain plain;
};

// Plain::AnyInt is only a filler here, since `plain` is not read while isStream is true.
Rule StreamRule(std::vector<std::string> keys, Stream stream) {
    return {std::move(keys), {}, true, stream, Plain::AnyInt};
}
Rule StreamPattern(std::string pattern, Stream stream) {
    return {{}, std::move(pattern), true, stream, Plain::AnyInt};
}
// Stream::Int is the filler in plain rules, where `stream` is not read.
Rule PlainRule(std::vector<std::string> keys, Plain plain) {
    return {std::move(keys), {}, false, Stream::Int, plain};
}
Rule PlainPattern(std::string pattern, Plain plain) {
    return {{}, std::move(pattern), false, Stream::Int, plain};
}

// The keys of one incubator value, one per incubator: its object name followed by `keySuffix`.
std::vector<std::string> IncubatorKeys(const char* keySuffix) {
    std::vector<std::string> keys;
    // Incubators are numbered from 1, so the upper bound is inclusive.
    for (int index = 1; index <= Incubator::Incubator::kCount; ++index)
        keys.push_back(Incubator::Incubator::ObjectName(index) + keySuffix);
    return keys;
}

std::vector<std::string> TutorialKeys() {
    std::vector<std::string> keys;
    // The cast relies on the stages having the values 0 to kStageCount - 1 without gaps.
    for (int stage = 0; stage < Tutorial::kStageCount; ++stage)
        keys.push_back(Tutorial::KeyOf(static_cast<TutorialStage>(stage)));
    return keys;
}

std::vector<std::string> CardSlotKeys() {
    std::vector<std::string> keys;
    // Slots count from 0, unlike the incubators.
    for (int slot = 0; slot < DataSaver::kCardSlotCount; ++slot)
        keys.push_back(DataSaver::CardKey(slot));
    return keys;
}

// Every key the game writes, by the component that owns it.
const std::vector<Rule>& AllRules() {
    using DNAMain::DataTransferManager;
    // Built on the first call and constant from then on. Matches works out a rule's index from its
    // address in this vector, so the elements must not move. Order matters too: where a key fits
    // two rules, the earlier one decides, so a broad pattern placed too early would hide a
    // narrower rule after it.
    static const std::vector<Rule> rules = {
        StreamRule({DNAMain::Counter::kCoinsKey}, Stream::Int),
        StreamRule({DataSaver::kAmountOfChosedCardsKey, DataSaver::kAmountOfFilledIncubatorsKey},
                   Stream::Int),
        StreamRule({DataSaver::kLibraryAvailableKey}, Stream::Bool),
        StreamRule({DNAChain::kChainCountKey, DNACalculator::kFirstEggsCountKey, TimeSO::kEggCountKey},
                   Stream::Int),
        StreamRule({LaboratoryBonusController::kSwitchKey}, Stream::Bool),
        StreamRule({DNACreator::kCountWholeKey, DNACreator::kAtomCountKey, DNACreator::kAgilityCountKey,
                    DNACreator::kStrengthCountKey, DNACreator::kLoveCountKey, DNASaver::kAmountFilledKey},
                   Stream::Int),
        StreamRule(IncubatorKeys(Incubator::Incubator::kStateKeySuffix), Stream::IncubatorState),
        StreamRule(IncubatorKeys(Incubator::Incubator::kEggKeySuffix), Stream::Egg),
        StreamRule({DataTransferManager::JudgedEggKey, DataTransferManager::SentEggKey}, Stream::Egg),
        StreamRule({DataTransferManager::JudgedEggUpgradedKey}, Stream::Bool),
        StreamRule({DataTransferManager::SentMonsterKey}, Stream::Monster),
        StreamRule(IncubatorKeys(Incubator::Incubator::kTimerKeySuffix), Stream::Float),
        StreamRule({CrashIncubators::kAmountOfCrashedKey, CrashIncubators::kAmountOfCrashedIncubatorKey},
                   Stream::Int),
        StreamRule({CrashIncubators::kTimerKey}, Stream::Float),
        StreamRule({DataTransferManager::kMonsterCollectionKey}, Stream::MonsterList),
        StreamPattern(std::string("[A-Za-z]+(One|Two|Three)(") + CardObject::kUnlockedKeySuffix + "|" +
                          CardObject::kChosenKeySuffix + ")",
                      Stream::Bool),
        StreamRule({Managers::LevelManager::kLevelKey, Managers::LevelManager::kTotalLevelsKey,
                    UI::ClaimCoins::kTotalCoinsKey},
                   Stream::Int),
        StreamRule({MahjongTutor::kKey, TutorialBoardFinish::kKey}, Stream::Bool),
        StreamRule(TutorialKeys(), Stream::Bool),
        StreamRule({Managers::SoundManager::kSoundKey, Managers::SoundManager::kMusicKey}, Stream::Bool),
        PlainPattern(std::string("[A-Za-z]+") + DataSaver::kMonsterKeySuffix, Plain::StarIndex),
        PlainRule(CardSlotKeys(), Plain::CardSlot),
        PlainPattern(std::string(DNASaver::kStrandKeyPrefix) + "(0|[1-9][0-9]*)", Plain::DnaName),
        PlainRule({Ads::CustomAnalytics::kDnaLevelKey, LoadSystem::kTempLvlKey, LevelFence::kFenceKey,
                   LevelFence::kLocationKey, UI::VictoryScreen::kCoinsKey},
                  Plain::AnyInt),
        PlainRule({VibrationManager::kVibrationKey, UI::MainMenuUI::kVibrationKey}, Plain::Flag),
        PlainRule({AFKTimer::kDateKey}, Plain::LocalDate),
    };
    return rules;
}

// Fixed keys are compared for equality, and a pattern has to cover the whole key, not just a part
// of it. For a pattern rule, `rule` must be a reference into AllRules(); a copy would lie outside
// the vector and give a meaningless index.
bool Matches(const Rule& rule, const std::string& key) {
    if (rule.pattern.empty())
        return std::find(rule.keys.begin(), rule.keys.end(), key) != rule.keys.end();
    // Compiling a regular expression is costly and `save check` tests many keys against the table,
    // so each thread compiles the patterns once and keeps them.
    static thread_local std::vector<std::regex> compiled;
    const std::vector<Rule>& rules = AllRules();
    if (compiled.empty()) {
        // Fixed-key rules get an entry as well, compiled from their empty pattern and not used, so
        // that entry i belongs to rule i.
        for (const Rule& r : rules)
            compiled.emplace_back(r.pattern);
    }
    // Subtracting the start of the table from the rule's address gives its position: the third
    // rule yields 2 and uses compiled[2].
    return std::regex_match(key, compiled[static_cast<size_t>(&rule - rules.data())]);
}

// The kind with its article: "an int", "a float", "a string".
std::string TypeName(StoreValueType type) {
    return std::string(type == StoreValueType::Int ? "an " : "a ") + StoreValueTypeName(type);
}

// Gives nullopt when the stored type is the wanted one, otherwise text such as "holds a string
// where an int belongs".
std::optional<std::string> ExpectType(const KeyValueStore& store, const std::string& key,
                                      StoreValueType type) {
    auto actual = store.TypeOf(key);
    // An empty optional differs from every type, so an absent key fails here too and is reported
    // as holding nothing.
    if (actual != type)
        return "holds " + (actual ? TypeName(*actual) : std::string("nothing")) + " where " + TypeName(type) +
               " belongs";
    return std::nullopt;
}

// Reads the stream back as the persistent value of its key would; any error is the problem.
template <typename T>
std::optional<std::string> ReadsAs(const std::string& text, const std::string& key) {
    // The decoded value is thrown away; what counts is whether decoding it as T throws. The
    // exception's own message becomes the problem text.
    try {
        (void)Utils::DecodeStored<T>(text, key);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Tests in order of what each step needs: the key must hold a string, an empty string is accepted
// as it is, and anything else must decode as the type the rule names.
std::optional<std::string> CheckStream(const KeyValueStore& store, const std::string& key, Stream stream) {
    if (auto wrong = ExpectType(store, key, StoreValueType::String))
        return wrong;
    std::string text = store.GetString(key);
    if (text.empty())
        return std::nullopt;  // read back as the default
    // Turns the rule's run-time tag into the template argument of ReadsAs. A new Stream value
    // needs a case here and one in StreamClass, or its keys would pass unchecked through the final
    // return.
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

// Every case tests the stored type before reading, so the getter that follows fits the value. The
// texts returned here are complete problem messages, which Check passes on unchanged.
std::optional<std::string> CheckPlain(const KeyValueStore& store, const std::string& key, Plain plain) {
    switch (plain) {
        case Plain::StarIndex: {
            if (auto wrong = ExpectType(store, key, StoreValueType::Int))
                return wrong;
            int32_t v = store.GetInt(key);
            if (v < 0 || v > 3)
                return "star level " + std::to_string(v) + " is outside 0 to 3";
            // What remains of the key without its suffix must name a monster kind. Check gets here
            // only after the pattern has matched, so the key is longer than the suffix and the
            // subtraction cannot wrap round.
            if (!TryParse<MobType>(
                    key.substr(0, key.size() - std::string_view(DataSaver::kMonsterKeySuffix).size())))
                return "names no monster kind";
            return std::nullopt;
        }
        case Plain::CardSlot: {
            if (auto wrong = ExpectType(store, key, StoreValueType::String))
                return wrong;
            std::string v = store.GetString(key);
            // The literal word null is a valid slot value and has no comma, so it must be accepted
            // before the split.
            if (v == "null")
                return std::nullopt;
            // The text is split at its first comma, and the missing comma is tested first because
            // the substr calls depend on the position. For a known kind K, "K,Two" passes, while
            // "K" alone fails for want of a comma. A star part that parses to Stars::None is
            // refused even though it is a value of the enum.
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
            // The comparison is exact, including upper and lower case: "Atom" passes and "atom"
            // does not.
            if (v != "Atom" && v != "Agility" && v != "Strength" && v != "Love")
                return "\"" + v + "\" is not a DNA kind";
            return std::nullopt;
        }
        case Plain::AnyInt:
            return ExpectType(store, key, StoreValueType::Int);
        // Only the type is tested, so any stored int is accepted, as for AnyInt.
        case Plain::Flag:
            return ExpectType(store, key, StoreValueType::Int);
        case Plain::LocalDate: {
            if (auto wrong = ExpectType(store, key, StoreValueType::String))
                return wrong;
            // Tests the shape alone: one or two digits for the first two date parts and the hour,
            // two for minutes and seconds, and an optional AM or PM. Day and month may therefore
            // come in either order, and 12-hour and 24-hour clocks both fit. It is static so that
            // it is compiled once.
            static const std::regex date(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2}( [AP]M)?)");
            if (!std::regex_match(store.GetString(key), date))
                return "not a local date and time";
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The class name reported for a stream rule. Each case must use the same C++ type as its case in
// CheckStream, or the exported rules would describe something other than what is checked.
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

// These words are the values listed for KeyRule::format in the header, so changing one changes
// what readers of Rules() see.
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

// Must agree with the type each case of CheckPlain demands: a string for card slots, DNA kinds and
// dates, an int for the rest.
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
    for (const Rule& rule : AllRules()) {
        KeyRule out;
        out.keys = rule.keys;
        out.pattern = rule.pattern;
        // Just one of streamClass and format is filled in; the other stays empty, which is how a
        // reader of the rules tells a stream from a plain key.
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
    // A value of no known kind is reported before the rules are tried, because they can only
    // compare kinds the store is able to name.
    if (auto odd = store.Unreadable(key))
        return "holds " + *odd + ", a value of no known kind";
    // The first matching rule gives the final answer, good or bad; later rules and the general
    // test below are not consulted.
    for (const Rule& rule : AllRules()) {
        if (!Matches(rule, key))
            continue;
        return rule.isStream ? CheckStream(store, key, rule.stream) : CheckPlain(store, key, rule.plain);
    }
    // Unknown keys: a string that looks like a stream must decode.
    if (store.TypeOf(key) == StoreValueType::String) {
        std::string text = store.GetString(key);
        if (Nrbf::LooksLikeStream(text)) {
            // With no rule to name a class, any graph that decodes is accepted. One handler covers
            // both a Base64 failure and a malformed graph.
            try {
                Nrbf::Decode(Base64::Decode(text));
            } catch (const std::exception& e) {
                return std::string("looks like a stream but does not decode: ") + e.what();
            }
        }
    }
    // Ints, floats and ordinary strings under unknown keys count as fine.
    return std::nullopt;
}

}  // namespace Pelotrix::App
