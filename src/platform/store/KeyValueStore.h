#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pelotrix {

// The kind of value a key holds. Each key holds exactly one kind at a time.
enum class StoreValueType { Int, Float, String };

const char* StoreValueTypeName(StoreValueType type);  // "int", "float", "string"
std::optional<StoreValueType> ParseStoreValueType(const std::string& name);

// Raised when the store cannot be opened or written (a file that is not a database, a
// store locked by another running game, a full disk). The message names the file or key.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value store: has-key, typed get/set and delete, one store per data
// folder. Reading a key with another kind's getter returns that getter's default and logs
// the key once. Every setter is durable once it returns.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<StoreValueType> TypeOf(const std::string& key) const = 0;

    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    virtual void DeleteKey(const std::string& key) = 0;

    // Every key, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Pelotrix
