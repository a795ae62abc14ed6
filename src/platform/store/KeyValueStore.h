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
// the key once. Every setter is durable once it returns, except inside a write group: the
// group's writes become durable together when the outermost group commits, and a process
// killed before that keeps none of them. Reads inside a group see the group's writes.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Write groups (see Prefs::Transaction). A group begun inside another joins it: only the
    // outermost end commits or rolls back. EndGroup(true) on the outermost group commits and
    // throws StoreError when the commit fails or the group was abandoned on the way (an
    // inner group ended without committing, or a write failed); the group is rolled back then.
    // EndGroup(false) rolls back (at the outermost end) and never throws.
    void BeginGroup();
    void EndGroup(bool commit);
    bool InGroup() const { return _groupDepth > 0; }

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

protected:
    // Called at the outermost group's begin, commit and roll-back. A store with nothing to
    // group keeps the defaults. OnGroupCommit throws StoreError when the writes could not be
    // made durable; OnGroupRollback is then called. OnGroupRollback must not throw.
    virtual void OnGroupBegin() {}
    virtual void OnGroupCommit() {}
    virtual void OnGroupRollback() {}

    // A write inside a group failed: the group is rolled back now, and the store refuses its
    // further writes until the outermost group ends.
    void AbandonGroup();
    bool GroupAbandoned() const { return _abandoned; }

private:
    int _groupDepth = 0;
    bool _failed = false;     // an inner group ended without committing
    bool _abandoned = false;  // rolled back already
};

}  // namespace Pelotrix
