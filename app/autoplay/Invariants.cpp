/*
 * Checks a key-value store and a batch of log lines for contradictions and reports the first one
 * found as a Violation. Stored streams are decoded first, then two stored counts are compared with
 * what the incubator and card keys hold, and the log is scanned last. The checks keep no state
 * between calls and only read the store. A decoding error in any of them comes back as a Violation
 * instead of an exception.
 */
#include "app/autoplay/Invariants.h"

#include "foundation/DataSaver.h"
#include "foundation/Egg.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "incubation/Incubator.h"

namespace Pelotrix::App {

namespace {

constexpr int kIncubators = Incubator::Incubator::kCount;
constexpr int kCardSlots = DataSaver::kCardSlotCount;

std::optional<std::string> StoredString(const KeyValueStore& store, const std::string& key) {
    // The type is tested before the read, so a key holding another type yields nullopt, just as
    // the callers treat a value they have to skip.
    if (store.TypeOf(key) != StoreValueType::String)
        return std::nullopt;
    return store.GetString(key);
}

// Every string that looks like a stream, and every non-empty value of a key the game keeps as
// a stream, must decode.
std::optional<Violation> CheckStreams(const KeyValueStore& store) {
    for (const std::string& key : store.Keys()) {
        auto text = StoredString(store, key);
        if (!text || text->empty() || !Nrbf::LooksLikeStream(*text))
            continue;
        try {
            // The decoded result is dropped; only whether Base64 or Nrbf throws matters here.
            Nrbf::Decode(Base64::Decode(*text));
        } catch (const std::exception& e) {
            return Violation{"stored value", "key \"" + key + "\" does not decode: " + e.what()};
        }
    }
    return std::nullopt;
}

std::optional<Violation> CheckIncubators(const KeyValueStore& store) {
    int holding = 0;
    for (int i = 1; i <= kIncubators; ++i) {
        std::string key = Incubator::Incubator::EggKey(i);
        auto text = StoredString(store, key);
        if (!text || text->empty())
            continue;
        // A stored value can decode to a null egg, which leaves the incubator empty. With an egg
        // under key 1 and a null under key 2, holding is 1, so a stored count of 2 is a violation.
        if (Utils::DecodeStored<DNAMain::EggPtr>(*text, key) != nullptr)
            ++holding;
    }
    int filled = StoredInt(store, DataSaver::kAmountOfFilledIncubatorsKey);
    if (filled != holding)
        return Violation{"filled incubators", std::string(DataSaver::kAmountOfFilledIncubatorsKey) + " is " +
                                                  std::to_string(filled) + " but " + std::to_string(holding) +
                                                  " incubator(s) hold an egg"};
    return std::nullopt;
}

std::optional<Violation> CheckCards(const KeyValueStore& store) {
    int filledSlots = 0;
    for (int slot = 0; slot < kCardSlots; ++slot) {
        auto text = StoredString(store, DataSaver::CardKey(slot));
        // The literal text "null" marks an empty slot, as do a missing key and an empty string.
        // Card keys count from 0, while egg keys count from 1.
        if (text && !text->empty() && *text != "null")
            ++filledSlots;
    }
    int chosen = StoredInt(store, DataSaver::kAmountOfChosedCardsKey);
    if (chosen != filledSlots)
        return Violation{"chosen cards", std::string(DataSaver::kAmountOfChosedCardsKey) + " is " +
                                             std::to_string(chosen) + " but " + std::to_string(filledSlots) +
                                             " card slot(s) are filled"};
    return std::nullopt;
}

std::optional<Violation> CheckLog(const std::vector<std::string>& logLines) {
    for (const std::string& line : logLines) {
        // Searching backwards from position 0 can match only at the start: "Exception: x" is
        // reported, "an Exception" is not.
        if (line.rfind("Exception", 0) == 0)
            return Violation{"exception", line};
    }
    return std::nullopt;
}

}  // namespace

int StoredInt(const KeyValueStore& store, const std::string& key) {
    auto text = StoredString(store, key);
    if (!text || text->empty())
        return 0;
    return Utils::DecodeStored<int32_t>(*text, key);
}

std::optional<Violation> CheckInvariants(const KeyValueStore& store,
                                         const std::vector<std::string>& logLines) {
    // Undecodable values first: the count checks read streams themselves.
    if (auto v = CheckStreams(store))
        return v;
    // StoredInt and the egg decoding throw on text of the wrong shape, including text CheckStreams
    // passed over.
    try {
        if (auto v = CheckIncubators(store))
            return v;
        if (auto v = CheckCards(store))
            return v;
    } catch (const std::exception& e) {
        return Violation{"stored value", e.what()};
    }
    return CheckLog(logLines);
}

}  // namespace Pelotrix::App
