#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::Testing {

// An in-memory store that also counts string writes, bound to Prefs for its lifetime. It
// keeps write groups apart the way a persistent store does: Snapshot, taken inside a group,
// is the contents from before the group, and a group that is not committed is rolled back.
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
        Wrote(key);
    }
    void SetInt(const std::string& key, int32_t value) override {
        _values[key] = value;
        Wrote(key);
    }
    void SetFloat(const std::string& key, float value) override {
        _values[key] = value;
        Wrote(key);
    }
    void DeleteKey(const std::string& key) override {
        _values.erase(key);
        Wrote(key);
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : _values)
            keys.push_back(key);
        return keys;
    }

    // Everything the store holds, to be put back with Replace: what a process killed at this
    // moment leaves behind, whatever its objects write afterwards.
    using Contents = std::map<std::string, std::variant<int32_t, float, std::string>>;
    Contents Snapshot() const { return _durable ? *_durable : _values; }
    void Replace(Contents contents) { _values = std::move(contents); }

    int stringWrites = 0;
    int groupsCommitted = 0;
    // Called after every write and delete with its key: the moment to take a Snapshot "between
    // two writes".
    std::function<void(const std::string& key)> afterWrite;

protected:
    void OnGroupBegin() override { _durable = _values; }
    void OnGroupCommit() override {
        _durable.reset();
        ++groupsCommitted;
    }
    void OnGroupRollback() override {
        if (_durable)
            _values = std::move(*_durable);
        _durable.reset();
    }

private:
    void Wrote(const std::string& key) {
        if (afterWrite)
            afterWrite(key);
    }

    template <typename V>
    V Get(const std::string& key, const V& defaultValue) const {
        auto it = _values.find(key);
        if (it == _values.end() || !std::holds_alternative<V>(it->second))
            return defaultValue;
        return std::get<V>(it->second);
    }

    // Alternative order matches StoreValueType: Int, Float, String.
    Contents _values;
    std::optional<Contents> _durable;  // the contents before the open group
};

}  // namespace Pelotrix::Testing
