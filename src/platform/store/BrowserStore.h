#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/MemoryStore.h"

namespace Pelotrix {

// A string-to-string storage that persists each write before it returns (a browser's
// local storage). Names passed in are already the store's full storage names.
class StoreBacking {
public:
    virtual ~StoreBacking() = default;
    // Every stored name and text; names of other stores may be among them.
    virtual std::vector<std::pair<std::string, std::string>> LoadAll() const = 0;
    // False when the storage refused the write (quota, storage disabled).
    virtual bool Write(const std::string& name, const std::string& text) = 0;
    virtual void Remove(const std::string& name) = 0;
};

// The key-value store on a string storage: every key is one entry named prefix + key whose
// text holds the kind and the value, written at every assignment. Inside a write group the
// entries are written once, when the outermost group commits: first all of them as one record
// (prefix + kFrameRecord, a single write the storage takes whole or not at all), then each
// entry, then the record is removed. A page closed before the record is written keeps none of
// the group; one closed after it finds the record at the next start, which applies it whole.
// A refused commit keeps its writes in memory and goes again with the next one. Values are read once at
// opening and served from memory after that. Entries that cannot be decoded are logged and
// left alone, so a newer version's data is not lost by reading it with an older one.
class BrowserStore final : public KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    static constexpr const char* kFrameRecord = "~frame";

    BrowserStore(std::unique_ptr<StoreBacking> backing, std::string prefix,
                 Access access = Access::ReadWrite);

    bool HasKey(const std::string& key) const override;
    std::optional<StoreValueType> TypeOf(const std::string& key) const override;

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;

    // Throw StoreError naming the key when the storage refuses the write (the value in
    // memory is then unchanged) or the store is read-only.
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;

    void DeleteKey(const std::string& key) override;

    std::vector<std::string> Keys() const override;

    // The text of one entry: "i:" decimal, "f:" nine significant digits (exact for a float),
    // "s:" the text itself, or "x:" its bytes in hex when it is not valid UTF-8 or holds a
    // NUL (browser storage holds Unicode text only).
    static std::string Encode(const MemoryStore::Value& value);
    static std::optional<MemoryStore::Value> Decode(const std::string& text);

    std::string UnsavedReason() const override { return _unsavedReason; }
    bool HasPendingWrites() const override { return !_pending.empty(); }
    bool RetryUnsaved() override;

protected:
    void OnGroupBegin() override;
    void OnGroupCommit() override;
    void OnGroupRollback() override;
    void OnGroupCommitFailed() override {}  // the writes stay in memory for the next commit
    bool SupportsNestedRollback() const override { return true; }
    void OnNestedBegin() override;
    void OnNestedEnd(bool commit) override;

private:
    using Entry = std::optional<MemoryStore::Value>;  // none: the key is deleted
    // Each key a group level wrote: its unsaved entry before (none: it had none) and its value.
    struct Before {
        std::optional<Entry> pending;
        Entry value;
    };
    using Savepoint = std::map<std::string, Before>;

    void Write(const std::string& key, Entry entry);
    // Puts `entry` into the storage; false when the storage refuses it.
    bool Persist(const std::string& key, const Entry& entry);
    // Writes every unsaved entry (see the class comment); throws StoreError, keeping them.
    void Flush();
    void ApplyFrameRecord(const std::string& text);
    void Restore(Savepoint& savepoint);

    std::unique_ptr<StoreBacking> _backing;
    std::string _prefix;
    Access _access;
    MemoryStore _memory;
    std::map<std::string, Entry> _pending;  // written, not in the storage yet
    std::vector<Savepoint> _savepoints;     // one per open group level
    std::string _unsavedReason;
};

}  // namespace Pelotrix
