/*
 * Serves reads from a copy in memory and saves changes as tagged text in a backing of named
 * strings. The constructor decodes the entries under its prefix into that copy; afterwards the
 * getters never touch the backing. A setter outside a group saves first and then changes memory.
 * Inside a group it changes memory at once and queues the save: _pending holds what to write,
 * _before what to restore, and commit or roll-back empties both. In either map an empty entry
 * stands for an absent key.
 */
#include "platform/store/BrowserStore.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace {

// Decodes each sequence to its code point, because correct lead and continuation bytes alone do
// not make a sequence valid. Encode uses the answer to choose between plain text and hex.
bool IsValidUtf8WithoutNul(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0)
            return false;
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
        // such as a stray continuation byte.
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask
        // 0x1F, leaving 3; the next byte adds 0x29, giving 0xE9.
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode do not survive the browser.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach, so it is refused.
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
        // Through a signed char, bytes from 0x80 up would become negative indexes into digits.
        auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

// Reverses ToHex and takes lowercase digits only: "e9" gives one byte, while "E9" and an odd
// length give no value.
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
    // The end check refuses trailing characters as in "12a" and a lone minus sign; the range check
    // refuses 2147483648, which fits a long long but not an int32_t.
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
        // The first hex pair becomes the top byte, matching the %08x in Encode on any byte order:
        // 7fc00000 is read back as 0x7fc00000.
        uint32_t bits = 0;
        for (char c : *bytes)
            bits = (bits << 8) | static_cast<unsigned char>(c);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Ordinary numbers have a decimal form, so bits such as 3f800000, which are 1.0, are
        // refused here.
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

// Reads the type first, so the matching getter returns the stored value and not its default. An
// absent key gives an empty result, which a roll-back takes as "delete it".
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

// One letter and a colon name the kind, so the text alone is enough to restore it: -7 becomes
// "i:-7", and the two bytes 'a' and NUL become "x:6100".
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
            // Nine significant digits bring every finite float back exactly: 0.1f is written as
            // 0.100000001.
            std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
        }
        return std::string("f:") + buffer;
    }
    const auto& text = std::get<std::string>(value);
    return IsValidUtf8WithoutNul(text) ? "s:" + text : "x:" + ToHex(text);
}

std::optional<MemoryStore::Value> BrowserStore::Decode(const std::string& text) {
    // Two characters are enough: "s:" is a stored empty string.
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
    for (auto& [name, text] : _backing->LoadAll()) {
        // Names outside the prefix are not this store's entries and are passed over without a
        // warning.
        if (name.size() <= _prefix.size() || name.compare(0, _prefix.size(), _prefix) != 0)
            continue;
        std::string key = name.substr(_prefix.size());
        auto value = Decode(text);
        if (!value) {
            // One bad entry costs only its own key, which then reads as absent; loading goes on.
            Debug::LogWarning("store: ignoring unreadable entry for key " + key);
            continue;
        }
        Put(_memory, key, *value);
    }
}

void BrowserStore::Write(const std::string& key, const MemoryStore::Value& value) {
    if (_access == Access::ReadOnly)
        throw StoreError("store is read-only: cannot set " + key);
    if (InGroup()) {
        Defer(key, value);
        return;
    }
    if (!Persist(key, value))
        throw StoreError("browser storage refused to save key " + key);
}

void BrowserStore::Defer(const std::string& key, Entry entry) {
    // try_emplace keeps the first value seen: a key going from 1 to 2 to 3 in one group rolls back
    // to 1. Held reads memory, so Defer must run before the caller changes it.
    _before.try_emplace(key, Held(_memory, key));
    // The last change wins, so each key is saved at most once per commit.
    _pending[key] = std::move(entry);
}

bool BrowserStore::Persist(const std::string& key, const Entry& entry) {
    if (!entry) {
        _backing->Remove(_prefix + key);
        return true;
    }
    return _backing->Write(_prefix + key, Encode(*entry));
}

void BrowserStore::OnGroupCommit() {
    std::map<std::string, Entry> pending = std::exchange(_pending, {});
    // If keys a, b and c are pending and b is refused, a gets its earlier value back, or is
    // removed if it had none, and c is never tried.
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (Persist(it->first, it->second))
            continue;
        // Put back what the group had written so far; the roll-back that follows restores
        // the values in memory.
        for (auto done = pending.begin(); done != it; ++done)
            Persist(done->first, _before.at(done->first));
        // _before stays filled on this path, since OnGroupRollback reads it.
        throw StoreError("browser storage refused to save key " + it->first);
    }
    _before.clear();
}

void BrowserStore::OnGroupRollback() {
    // Only memory needs restoring: queued changes reach the backing in OnGroupCommit alone, which
    // does its own undo.
    for (const auto& [key, entry] : _before) {
        if (entry)
            Put(_memory, key, *entry);
        else
            _memory.DeleteKey(key);
    }
    _before.clear();
    _pending.clear();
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
    // Must come before the memory change: a refused save throws and leaves the old value readable,
    // and inside a group Defer still has to see that value. SetInt and SetFloat keep the same
    // order.
    Write(key, value);
    _memory.SetString(key, value);
}

void BrowserStore::SetInt(const std::string& key, int32_t value) {
    Write(key, value);
    _memory.SetInt(key, value);
}

void BrowserStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
    _memory.SetFloat(key, value);
}

void BrowserStore::DeleteKey(const std::string& key) {
    if (_access == Access::ReadOnly)
        throw StoreError("store is read-only: cannot delete " + key);
    // The removal waits for the commit, yet memory drops the key right away, so reads within the
    // group no longer find it.
    if (InGroup())
        Defer(key, std::nullopt);
    else
        _backing->Remove(_prefix + key);
    _memory.DeleteKey(key);
}

std::vector<std::string> BrowserStore::Keys() const {
    // Lists memory, so the keys reflect an open group's changes before they are saved.
    return _memory.Keys();
}

}  // namespace Pelotrix
