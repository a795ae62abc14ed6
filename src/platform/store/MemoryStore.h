#pragma once

#include <map>
#include <variant>

#include "platform/store/KeyValueStore.h"
#include "platform/store/TypeMismatchLog.h"

namespace Pelotrix {

// A store that lives only as long as the object: the test backend, with the same
// semantics as the persistent one.
class MemoryStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override;
    std::optional<StoreValueType> TypeOf(const std::string& key) const override;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;

    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;

    void DeleteKey(const std::string& key) override;

    std::vector<std::string> Keys() const override;

    // Alternative index order matches StoreValueType.
    using Value = std::variant<int32_t, float, std::string>;

private:
    template <typename T>
    T Get(const std::string& key, const T& defaultValue, StoreValueType asked) const;

    std::map<std::string, Value> _values;
    mutable TypeMismatchLog _mismatches;
};

}  // namespace Pelotrix
