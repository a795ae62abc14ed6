#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/TypeMismatchLog.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Pelotrix {

// The play store: one SQLite database file in the data folder. Every setter is its own
// transaction, committed to the write-ahead log before it returns, so a killed process
// keeps every assignment that returned. A write group is one transaction (BEGIN IMMEDIATE to
// COMMIT), so its writes reach the log together or not at all. The connection holds an exclusive lock for its
// lifetime, so a second game on the same folder fails at open instead of interleaving writes.
//
// A value's SQLite storage class is its kind: INTEGER for int, REAL for float, TEXT for
// string. A NaN float, which REAL cannot hold, is kept as a 4-byte BLOB of its bits.
class SqliteStore : public KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    static constexpr const char* kFileName = "pelotrix.db";

    // ReadWrite creates the folder and the database when missing. ReadOnly creates nothing
    // and refuses every setter; it takes the same lock, so it too fails while a game runs.
    explicit SqliteStore(const std::string& dataDir, Access access = Access::ReadWrite);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::string& FilePath() const { return _path; }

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

protected:
    void OnGroupBegin() override;
    void OnGroupCommit() override;
    void OnGroupRollback() override;

private:
    class Row;

    void Open(const std::string& dataDir);
    void Close();
    void Execute(const char* sql, const char* doing);
    sqlite3_stmt* Prepare(const char* sql);
    // Throws StoreError for an SQLite result code; `doing` reads "cannot ... <file>".
    [[noreturn]] void Fail(int code, const std::string& doing) const;
    [[noreturn]] void Fail(int code, const std::string& doing, const std::string& detail) const;
    void CheckWritable(const std::string& key) const;
    void StepWrite(sqlite3_stmt* statement, const std::string& key);

    std::string _path;
    bool _readOnly = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
    mutable TypeMismatchLog _mismatches;
};

}  // namespace Pelotrix
