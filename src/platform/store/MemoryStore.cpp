/*
 * Keeps the values in a sorted map from key to variant, where the active alternative is the key's
 * kind. The typed getters share one template, which falls back to the default for an absent key
 * and for a key of another kind. Setters replace value and kind together, so the last write
 * decides which getter finds the key.
 */
#include "platform/store/MemoryStore.h"

namespace Pelotrix {

// TypeOf reads the kind straight from the variant's index.
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(StoreValueType::Int), MemoryStore::Value>,
                   int32_t>);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(StoreValueType::Float), MemoryStore::Value>,
                   float>);
static_assert(std::is_same_v<
              std::variant_alternative_t<static_cast<size_t>(StoreValueType::String), MemoryStore::Value>,
              std::string>);

bool MemoryStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

std::optional<StoreValueType> MemoryStore::TypeOf(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    // Valid only while the enumerators and the alternatives share one order, which the assertions
    // above enforce: a float is alternative 1 and Float is enumerator 1.
    return static_cast<StoreValueType>(it->second.index());
}

// T must be the alternative that `asked` names, since `asked` only feeds the report. Kinds are
// never converted: after SetInt("a", 5), GetFloat("a", 1.0f) logs the mismatch and returns 1.0,
// not 5.0.
template <typename T>
T MemoryStore::Get(const std::string& key, const T& defaultValue, StoreValueType asked) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    _mismatches.Report(key, static_cast<StoreValueType>(it->second.index()), asked);
    return defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue, StoreValueType::String);
}

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue, StoreValueType::Int);
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue, StoreValueType::Float);
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    // Overwriting a key of another kind is allowed and changes its kind.
    _values[key] = value;
}
void MemoryStore::SetInt(const std::string& key, int32_t value) {
    _values[key] = value;
}
void MemoryStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
}

void MemoryStore::DeleteKey(const std::string& key) {
    // Erasing an absent key does nothing.
    _values.erase(key);
}

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    // The map iterates in key order, which gives the sorted result that Keys promises.
    for (const auto& [key, value] : _values)
        keys.push_back(key);
    return keys;
}

}  // namespace Pelotrix
