#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::Testing {

// An in-memory store that also counts string writes, bound to Prefs for its lifetime.
class FakeStore : public KeyValueStore {
public:
    FakeStore() { Prefs::Bind(this); }
    ~FakeStore() override { Prefs::Bind(nullptr); }

    bool HasKey(const std::string& key) const override { return _values.count(key) > 0; }
    std::optional<StoreValueType> TypeOf(const std::string& key) const override {
        auto it = _values.find(key);
        if (it == _values.end())
            return std::nullopt;
        return static_cast<StoreValueType>(it->second.index());
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return Get<std::string>(key, defaultValue);
    }
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override {
        return Get<int32_t>(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        return Get<float>(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        _values[key] = value;
        ++stringWrites;
    }
    void SetInt(const std::string& key, int32_t value) override { _values[key] = value; }
    void SetFloat(const std::string& key, float value) override { _values[key] = value; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : _values)
            keys.push_back(key);
        return keys;
    }

    // Everything the store holds, to be put back with Replace: what a process killed at this
    // moment leaves behind, whatever its objects write afterwards.
    using Contents = std::map<std::string, std::variant<int32_t, float, std::string>>;
    Contents Snapshot() const { return _values; }
    void Replace(Contents contents) { _values = std::move(contents); }

    int stringWrites = 0;

private:
    template <typename V>
    V Get(const std::string& key, const V& defaultValue) const {
        auto it = _values.find(key);
        if (it == _values.end() || !std::holds_alternative<V>(it->second))
            return defaultValue;
        return std::get<V>(it->second);
    }

    // Alternative order matches StoreValueType: Int, Float, String.
    Contents _values;
};

}  // namespace Pelotrix::Testing
