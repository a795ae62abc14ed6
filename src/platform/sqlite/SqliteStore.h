#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/TypeMismatchLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Pelotrix {

// The play store: one SQLite database file in the data folder. Every setter outside a write
// group is its own transaction, committed to the write-ahead log before it returns, so a
// killed process keeps every assignment that returned. Inside a group the writes are kept in
// memory (reads see them) and the outermost commit writes them in one transaction, so they
// reach the log together or not at all. A commit that fails (a full disk, a read-only file, an
// I/O error) leaves the file as it was and keeps its writes in memory; every later commit
// retries them together with its own. The connection holds an exclusive lock for its lifetime,
// so a second game on the same folder fails at open instead of interleaving writes; nothing
// else changes the file meanwhile, so the rows read at open, with each commit applied to
// them, answer every read from memory.
//
// At open the store checks the whole file (SQLite's integrity check, then every row read).
// A damaged file is renamed beside itself with the time in its name, untouched, and the open
// fails with StoreDamagedError; a read-only open leaves it where it is. A new store is built
// under another name and renamed into place, so an empty or cut-short store file is never one
// this class left behind, and is reported as damaged rather than taken for a new store.
//
// A value's SQLite storage class is its kind: INTEGER for int, REAL for float, TEXT for
// string. A NaN float, which REAL cannot hold, is kept as a 4-byte BLOB of its bits. A value
// of another shape (an integer beyond 32 bits, another BLOB) reads as the nearest kind's
// default with a warning naming the key, and is left as it is.
class SqliteStore : public KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    static constexpr const char* kFileName = "pelotrix.db";
    // Set to N, the process ends as SIGKILL ends it right after the store's N-th commit
    // (the kill test's commit boundaries).
    static constexpr const char* kKillAfterCommitVariable = "PELOTRIX_KILL_AFTER_COMMIT";

    // ReadWrite creates the folder and the database when missing. ReadOnly creates and changes
    // nothing (read-only media included) and refuses every setter; it takes the same lock, so
    // it too fails while a game runs.
    explicit SqliteStore(const std::string& dataDir, Access access = Access::ReadWrite);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& FilePath() const { return _path; }
    // Transactions that wrote something, since open.
    int64_t Commits() const { return _commits; }

    std::string UnsavedReason() const override { return _unsavedReason; }
    bool HasPendingWrites() const override { return !_unsaved.empty(); }
    bool RetryUnsaved() override;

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

    std::optional<std::string> Unreadable(const std::string& key) const override;

protected:
    void OnGroupBegin() override;
    void OnGroupCommit() override;
    void OnGroupRollback() override;
    void OnGroupCommitFailed() override;
    bool SupportsNestedRollback() const override { return true; }
    void OnNestedBegin() override;
    void OnNestedEnd(bool commit) override;

private:
    using Value = std::variant<int32_t, float, std::string>;
    // A row of the file: its value, and what it is when it is of no known kind (the value is
    // then the nearest kind's default).
    struct Row {
        Value value;
        std::optional<std::string> odd;
    };
    using Entry = std::optional<Value>;  // none: deleted
    // Each key a group level wrote, with its unsaved entry from before (none: it had none).
    using Savepoint = std::map<std::string, std::optional<Entry>>;

    void Open(const std::string& dataDir);
    void CreateFile();
    void OpenCopy();
    void OpenConnection(const std::string& file, bool readOnly);
    void CheckWhole();
    [[noreturn]] void Damaged(const std::string& what);
    void Close();
    void Execute(const char* sql, const char* doing);
    sqlite3_stmt* Prepare(const char* sql);
    // Throws StoreError for an SQLite result code; `doing` reads "cannot ... <file>".
    [[noreturn]] void Fail(int code, const std::string& doing) const;
    [[noreturn]] void Fail(int code, const std::string& doing, const std::string& detail) const;
    std::string Reason(int code, const std::string& detail) const;
    void CheckWritable(const std::string& key) const;
    void Write(const std::string& key, Entry entry);
    // Writes every unsaved entry in one transaction; throws StoreError (keeping them) when it fails.
    void Flush();
    void Committed();
    static Row ReadRow(sqlite3_stmt* statement, int column);
    const Row* Held(const std::string& key) const;  // the committed row, null when absent
    const Entry* Unsaved(const std::string& key) const;
    template <typename T>
    T Get(const std::string& key, const T& defaultValue, StoreValueType asked) const;

    std::string _path;
    std::string _copyDir;
    std::string _heldPath;  // play: the file as this process's open stores know it  // read-only: the private
                            // folder holding the copy that is open
    bool _readOnly = false;
    bool _fileReadOnly = false;  // opened to play, but the file refuses writes
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Row> _rows;       // what the file holds
    std::map<std::string, Entry> _unsaved;  // written, not in the file yet
    std::vector<Savepoint> _savepoints;     // one per open group level
    std::string _unsavedReason;
    int64_t _commits = 0;
    int64_t _killAfterCommit = -1;
    mutable TypeMismatchLog _mismatches;
};

}  // namespace Pelotrix
