#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// Raised at open when the store file is damaged. The file was kept aside untouched (`copy`,
// empty when the store was opened for reading only and so left where it was); the message
// says so in words a player reads.
class StoreDamagedError : public StoreError {
public:
    StoreDamagedError(const std::string& message, std::string copy)
        : StoreError(message), copy(std::move(copy)) {}
    std::string copy;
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
    // outermost end commits. An inner group ended without committing takes back its own writes
    // where the store keeps them apart (SupportsNestedRollback); elsewhere it rolls the whole
    // group back at its end. EndGroup(true) on the outermost group commits and throws
    // StoreError when the commit fails or the group was abandoned on the way. EndGroup(false)
    // rolls back (at the outermost end) and never throws.
    void BeginGroup();
    void EndGroup(bool commit);
    bool InGroup() const { return _groupDepth > 0; }

    // Why the writes of a failed commit are not saved yet, empty when everything written is
    // saved. A store that keeps such writes in memory (reads see them) retries them with its
    // next commit; RetryUnsaved tries now and tells whether everything is saved.
    virtual std::string UnsavedReason() const { return {}; }
    // Whether writes wait for a commit (inside a group, or after a failed commit).
    virtual bool HasPendingWrites() const { return false; }
    virtual bool RetryUnsaved() { return true; }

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

    // What is wrong with a stored value that no getter can return (a value of no known kind),
    // nullopt when it is readable or absent. Its key reads as the nearest kind's default.
    virtual std::optional<std::string> Unreadable(const std::string& /*key*/) const { return std::nullopt; }

protected:
    // Called at the outermost group's begin, commit and roll-back. A store with nothing to
    // group keeps the defaults. OnGroupCommit throws StoreError when the writes could not be
    // made durable; OnGroupCommitFailed is then called (by default the roll-back).
    // OnGroupRollback must not throw.
    virtual void OnGroupBegin() {}
    virtual void OnGroupCommit() {}
    virtual void OnGroupRollback() {}
    virtual void OnGroupCommitFailed() { OnGroupRollback(); }

    // Inner groups kept apart: begin, and end with or without their writes.
    virtual bool SupportsNestedRollback() const { return false; }
    virtual void OnNestedBegin() {}
    virtual void OnNestedEnd(bool /*commit*/) {}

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
