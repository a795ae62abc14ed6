/*
 * Keeps typed values in a storage that knows only strings, with a copy in _memory that answers the
 * reads. The constructor decodes the stored entries into _memory, then lays the record of an
 * unfinished commit over them. Setters and deletion all go through Write, which tries the storage
 * at once outside a group; inside one it collects entries in _pending and notes in the top
 * savepoint what each key was before. Committing the outermost group hands _pending to Flush,
 * while a rollback hands a savepoint to Restore, which takes _pending and _memory back together.
 */
#include "platform/store/BrowserStore.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace {

bool IsValidUtf8WithoutNul(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0)
            return false;
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        // A stray continuation byte has length 0, and a sequence cut short by the end of the text
        // fails before its missing bytes are read.
        if (length == 0 || i + length > text.size())
            return false;
        // The mask drops the length marker of the lead byte. For C3 A9 (hex) it leaves 3, and the
        // loop makes 3 << 6 | 29 = E9. C0 80 gives 0, below the two-byte minimum of 80, and is
        // refused.
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode do not survive the browser.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string ToHex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = nibble(hex[i]), low = nibble(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::optional<int32_t> ParseInt(const std::string& digits) {
    // Only what Encode writes: strtoll would also take leading spaces and a plus sign.
    if (digits.empty() || (digits[0] != '-' && !std::isdigit(static_cast<unsigned char>(digits[0]))))
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(digits.c_str(), &end, 10);
    // The end must be the full size, so "-", "12a" and text with a NUL inside all fail. 2147483648
    // fits a long long and is refused by the range test instead of wrapping.
    if (errno != 0 || end != digits.c_str() + digits.size() || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> ParseFloat(const std::string& digits) {
    // A NaN keeps its bits (sign, payload, quiet or signalling).
    if (digits.rfind("nan/", 0) == 0) {
        auto bytes = FromHex(std::string_view(digits).substr(4));
        if (!bytes || bytes->size() != 4)
            return std::nullopt;
        uint32_t bits = 0;
        // Most significant byte first, as Encode prints them: "nan/7fc00000" gives the bits
        // 0x7fc00000.
        for (char c : *bytes)
            bits = (bits << 8) | static_cast<unsigned char>(c);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Bits of an ordinary number, such as 3f800000 for 1.0, are refused: this form is for NaN
        // alone.
        if (!std::isnan(value))
            return std::nullopt;
        return value;
    }
    // Only what Encode writes: no spaces, no hex floats, no bare "nan".
    if (digits.empty() || digits.find_first_of(" \t\n\rxXpP") != std::string::npos ||
        digits.find("nan") != std::string::npos || digits.find("NAN") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(digits.c_str(), &end);
    // "inf" and "-inf", which Encode writes for the infinities, are read by strtof and pass.
    if (end != digits.c_str() + digits.size())
        return std::nullopt;
    return value;
}

void Put(MemoryStore& memory, const std::string& key, const MemoryStore::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value))
        memory.SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value))
        memory.SetFloat(key, *f);
    else
        memory.SetString(key, std::get<std::string>(value));
}

// Reads a key back with its kind, in the form Put accepts, so that a savepoint can restore it
// exactly. None means the key is absent, which differs from holding 0 or an empty string.
std::optional<MemoryStore::Value> Held(const MemoryStore& memory, const std::string& key) {
    std::optional<StoreValueType> type = memory.TypeOf(key);
    if (!type)
        return std::nullopt;
    switch (*type) {
        case StoreValueType::Int:
            return MemoryStore::Value(memory.GetInt(key));
        case StoreValueType::Float:
            return MemoryStore::Value(memory.GetFloat(key));
        case StoreValueType::String:
            return MemoryStore::Value(memory.GetString(key));
    }
    return std::nullopt;
}

}  // namespace

std::string BrowserStore::Encode(const MemoryStore::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value))
        return "i:" + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        if (std::isnan(*f)) {
            uint32_t bits;
            std::memcpy(&bits, f, sizeof bits);
            std::snprintf(buffer, sizeof buffer, "nan/%08" PRIx32, bits);
        } else {
            // Nine digits bring back the same float: 0.1f is written as 0.100000001, which strtof
            // rounds to the same bits.
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
        }
        return std::string("f:") + buffer;
    }
    const auto& text = std::get<std::string>(value);
    // The mark in front keeps the two forms apart: the string "x:41" is stored as "s:x:41" and is
    // never taken for hex.
    return IsValidUtf8WithoutNul(text) ? "s:" + text : "x:" + ToHex(text);
}

std::optional<MemoryStore::Value> BrowserStore::Decode(const std::string& text) {
    // Two characters are enough: "s:" is the empty string, while "i:" and "f:" go on to parsers
    // that refuse an empty body.
    if (text.size() < 2 || text[1] != ':')
        return std::nullopt;
    std::string body = text.substr(2);
    switch (text[0]) {
        case 'i':
            if (auto value = ParseInt(body))
                return MemoryStore::Value(*value);
            return std::nullopt;
        case 'f':
            if (auto value = ParseFloat(body))
                return MemoryStore::Value(*value);
            return std::nullopt;
        case 's':
            return MemoryStore::Value(std::move(body));
        case 'x':
            if (auto bytes = FromHex(body))
                return MemoryStore::Value(std::move(*bytes));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

BrowserStore::BrowserStore(std::unique_ptr<StoreBacking> backing, std::string prefix, Access access)
    : _backing(std::move(backing)), _prefix(std::move(prefix)), _access(access) {
    std::optional<std::string> record;
    for (auto& [name, text] : _backing->LoadAll()) {
        if (name.size() <= _prefix.size() || name.compare(0, _prefix.size(), _prefix) != 0)
            continue;
        std::string key = name.substr(_prefix.size());
        // The record is set aside until the loop ends, because LoadAll promises no order and the
        // record's values must win over the older entries.
        if (key == kFrameRecord) {
            record = text;
            continue;
        }
        auto value = Decode(text);
        if (!value) {
            Debug::LogWarning("store: ignoring unreadable entry for key " + key);
            continue;
        }
        Put(_memory, key, *value);
    }
    if (record)
        ApplyFrameRecord(*record);
}

void BrowserStore::ApplyFrameRecord(const std::string& text) {
    // The last commit of a page closed while it wrote its entries: all of them go in now.
    auto json = nlohmann::json::parse(text, nullptr, false);
    std::map<std::string, Entry> entries;
    // Entries are gathered before any is applied, so one unreadable value leaves _memory
    // untouched. Text that does not parse gives a discarded value, which is not an object and
    // fails here too.
    bool whole = json.is_object();
    for (auto it = whole ? json.begin() : json.end(); whole && it != json.end(); ++it) {
        if (it->is_null()) {
            entries[it.key()] = std::nullopt;
        } else if (auto value = it->is_string() ? Decode(it->get<std::string>()) : std::nullopt) {
            entries[it.key()] = *value;
        } else {
            whole = false;
        }
    }
    if (!whole) {
        Debug::LogWarning("store: the record of an unfinished commit cannot be read; it is left as it is");
        return;
    }
    for (const auto& [key, entry] : entries) {
        if (entry)
            Put(_memory, key, *entry);
        else
            _memory.DeleteKey(key);
    }
    // A read-only store shows the finished commit in memory but leaves both the record and the
    // entries in the storage.
    if (_access == Access::ReadOnly)
        return;
    // Flush writes the record again, then the entries, then removes the record. If the storage
    // refuses, the store still opens and the entries stay pending for a later commit.
    _pending = std::move(entries);
    try {
        Flush();
    } catch (const StoreError& e) {
        Debug::LogWarning(std::string("store: ") + e.what());
    }
}

void BrowserStore::Write(const std::string& key, Entry entry) {
    if (_access == Access::ReadOnly)
        throw StoreError("store is read-only: cannot " + std::string(entry ? "set " : "delete ") + key);
    if (InGroup()) {
        Savepoint& savepoint = _savepoints.back();
        if (!savepoint.count(key)) {
            // Only the first write of a key at this level is noted, before anything changes, so
            // undoing the level skips its intermediate values.
            Before before{std::nullopt, Held(_memory, key)};
            // The outer optional tells whether the key had a pending entry, the inner one whether
            // that entry was a deletion.
            if (auto it = _pending.find(key); it != _pending.end())
                before.pending.emplace(it->second);
            savepoint.emplace(key, std::move(before));
        }
        _pending[key] = entry;
    } else if (_pending.empty() && Persist(key, entry)) {
        // A single entry is one write of the storage: whole or not at all by itself.
    } else {
        // Reached when the direct write was refused or older writes are still waiting. Writing
        // past those would let a later Flush put an older value of the same key over this one.
        // Memory is updated before Flush, so if it throws, the new value is still read and waits
        // for a retry.
        _pending[key] = entry;
        if (entry)
            Put(_memory, key, *entry);
        else
            _memory.DeleteKey(key);
        Flush();
        return;
    }
    if (entry)
        Put(_memory, key, *entry);
    else
        _memory.DeleteKey(key);
}

bool BrowserStore::Persist(const std::string& key, const Entry& entry) {
    // Remove reports no result, so a deletion counts as done.
    if (!entry) {
        _backing->Remove(_prefix + key);
        return true;
    }
    return _backing->Write(_prefix + key, Encode(*entry));
}

void BrowserStore::Flush() {
    if (_pending.empty())
        return;
    nlohmann::json record = nlohmann::json::object();
    // A null stands for a deletion, as ApplyFrameRecord reads it. Encode turns strings that are
    // not valid UTF-8 into hex, since dump throws on such text.
    for (const auto& [key, entry] : _pending)
        record[key] = entry ? nlohmann::json(Encode(*entry)) : nlohmann::json(nullptr);
    // The record must be stored before any entry is touched. If it is refused, no entry has
    // changed and _pending stays whole. The error names the first pending key in sorted order,
    // which may not be the one just set.
    if (!_backing->Write(_prefix + kFrameRecord, record.dump())) {
        _unsavedReason = "the browser refused to store the game's data (its storage may be full or disabled)";
        throw StoreError("browser storage refused to save key " + _pending.begin()->first + ": " +
                         _unsavedReason);
    }
    bool applied = true;
    // Persist stands first so that it runs for each entry; with the operands swapped, one refusal
    // would skip the rest.
    for (const auto& [key, entry] : _pending)
        applied = Persist(key, entry) && applied;
    // An entry refused after the record was taken is in the record: the next start applies it.
    if (applied)
        _backing->Remove(_prefix + kFrameRecord);
    _pending.clear();
    _unsavedReason.clear();
}

bool BrowserStore::RetryUnsaved() {
    // The open group's writes are in _pending too and may still be rolled back, so nothing is
    // flushed here.
    if (InGroup())
        return _pending.empty();
    try {
        Flush();
    } catch (const StoreError&) {
        return false;
    }
    return true;
}

// Undoes one level and uses up its savepoint. A write left over from an earlier failed commit
// becomes pending again with its old value; a key that had none leaves _pending.
void BrowserStore::Restore(Savepoint& savepoint) {
    for (auto& [key, before] : savepoint) {
        if (before.pending)
            _pending[key] = std::move(*before.pending);
        else
            _pending.erase(key);
        if (before.value)
            Put(_memory, key, *before.value);
        else
            _memory.DeleteKey(key);
    }
}

void BrowserStore::OnGroupBegin() {
    _savepoints.assign(1, {});
}

void BrowserStore::OnNestedBegin() {
    _savepoints.emplace_back();
}

void BrowserStore::OnNestedEnd(bool commit) {
    Savepoint inner = std::move(_savepoints.back());
    _savepoints.pop_back();
    if (!commit) {
        Restore(inner);
        return;
    }
    // try_emplace keeps the outer level's older note. If the outer group changed a key from 1 to 2
    // and the inner one to 3, the outer note still says 1, and rolling back the outer group
    // restores 1.
    for (auto& [key, before] : inner)
        _savepoints.back().try_emplace(key, std::move(before));
}

void BrowserStore::OnGroupCommit() {
    // The savepoints go first because Flush may throw, and its writes are then kept for a retry,
    // not undone.
    _savepoints.clear();
    Flush();
}

void BrowserStore::OnGroupRollback() {
    if (!_savepoints.empty())
        Restore(_savepoints.front());
    _savepoints.clear();
}

bool BrowserStore::HasKey(const std::string& key) const {
    return _memory.HasKey(key);
}

std::optional<StoreValueType> BrowserStore::TypeOf(const std::string& key) const {
    return _memory.TypeOf(key);
}

std::string BrowserStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _memory.GetString(key, defaultValue);
}

int32_t BrowserStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return _memory.GetInt(key, defaultValue);
}

float BrowserStore::GetFloat(const std::string& key, float defaultValue) const {
    return _memory.GetFloat(key, defaultValue);
}

void BrowserStore::SetString(const std::string& key, const std::string& value) {
    Write(key, MemoryStore::Value(value));
}

void BrowserStore::SetInt(const std::string& key, int32_t value) {
    Write(key, MemoryStore::Value(value));
}

void BrowserStore::SetFloat(const std::string& key, float value) {
    Write(key, MemoryStore::Value(value));
}

void BrowserStore::DeleteKey(const std::string& key) {
    // An empty entry means deletion, so it takes the same path as a value: group, savepoint and
    // retry included.
    Write(key, std::nullopt);
}

std::vector<std::string> BrowserStore::Keys() const {
    return _memory.Keys();
}

}  // namespace Pelotrix
