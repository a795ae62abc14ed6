#include "platform/sqlite/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace Pelotrix {

namespace {

// The storage class is the kind (see the class comment). No CHECK constraint guards it:
// one added a quarter or more to the CPU time of every assignment, and only this class
// writes the table; the reader refuses a row of any other shape.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// A busy lock at open is a running game, not a transient: wait only long enough to let a
// game that is just closing release its lock.
constexpr int kBusyTimeoutMs = 100;

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

}  // namespace

// The value of one key, looked up with the cached select; resets the statement when done.
class SqliteStore::Row {
public:
    Row(const SqliteStore& store, const std::string& key) : _store(store), _key(key) {
        sqlite3_stmt* statement = store._select;
        int rc = BindKey(statement, key);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            _found = true;
        } else if (rc != SQLITE_DONE) {
            std::string detail = sqlite3_errmsg(store._db);
            sqlite3_reset(statement);
            store.Fail(rc, "cannot read key " + Quoted(key) + " from", detail);
        }
    }
    ~Row() { sqlite3_reset(_store._select); }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    std::optional<StoreValueType> Type() const {
        if (!_found)
            return std::nullopt;
        switch (sqlite3_column_type(Statement(), 0)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(Statement(), 0);
                if (value >= INT32_MIN && value <= INT32_MAX)
                    return StoreValueType::Int;
                break;
            }
            case SQLITE_FLOAT:
                return StoreValueType::Float;
            case SQLITE_TEXT:
                return StoreValueType::String;
            case SQLITE_BLOB:
                if (sqlite3_column_bytes(Statement(), 0) == sizeof(float))
                    return StoreValueType::Float;
                break;
        }
        throw StoreError("key " + Quoted(_key) + " in store file " + _store._path +
                         " holds a value of no known kind");
    }

    int32_t Int() const { return static_cast<int32_t>(sqlite3_column_int64(Statement(), 0)); }

    float Float() const {
        if (sqlite3_column_type(Statement(), 0) == SQLITE_BLOB) {
            float value;
            std::memcpy(&value, sqlite3_column_blob(Statement(), 0), sizeof value);
            return value;
        }
        return static_cast<float>(sqlite3_column_double(Statement(), 0));
    }

    std::string String() const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Statement(), 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(Statement(), 0)));
    }

private:
    sqlite3_stmt* Statement() const { return _store._select; }

    const SqliteStore& _store;
    const std::string& _key;
    bool _found = false;
};

SqliteStore::SqliteStore(const std::string& dataDir, Access access) : _readOnly(access == Access::ReadOnly) {
    try {
        Open(dataDir);
    } catch (...) {
        Close();
        throw;
    }
}

SqliteStore::~SqliteStore() {
    Close();
}

void SqliteStore::Open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    if (dataDir.empty())
        throw StoreError("no data folder given for the store");
    std::error_code ec;
    if (!_readOnly && !fs::exists(dataDir, ec)) {
        fs::create_directories(dataDir, ec);
        if (ec)
            throw StoreError("cannot create data folder " + dataDir + ": " + ec.message());
    }
    if (!fs::is_directory(dataDir, ec)) {
        throw StoreError("data folder " + dataDir +
                         (fs::exists(dataDir, ec) ? " is not a folder" : " does not exist"));
    }
    if (::access(dataDir.c_str(), _readOnly ? (R_OK | X_OK) : (R_OK | W_OK | X_OK)) != 0) {
        throw StoreError("data folder " + dataDir + " is not usable: " + std::strerror(errno));
    }
    _path = (fs::path(dataDir) / kFileName).string();
    if (_readOnly && !fs::exists(_path, ec))
        throw StoreError("data folder " + dataDir + " holds no store yet");

    // A read-only connection still opens the file for writing: the exclusive lock is a POSIX
    // write lock, and a log left by a killed game must be replayed. query_only keeps it from
    // changing any value.
    int flags = _readOnly ? SQLITE_OPEN_READWRITE : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(_path.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "cannot open");
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);

    // Exclusive before the first read: the lock is then taken at open and held, and the
    // write-ahead log needs no shared-memory index file.
    Execute("PRAGMA locking_mode=EXCLUSIVE", "cannot lock");
    if (_readOnly) {
        Execute("PRAGMA query_only=1", "cannot configure");
        Execute("SELECT count(*) FROM sqlite_master", "cannot read");
    } else {
        sqlite3_stmt* journal = Prepare("PRAGMA journal_mode=WAL");
        rc = sqlite3_step(journal);
        const unsigned char* mode = rc == SQLITE_ROW ? sqlite3_column_text(journal, 0) : nullptr;
        bool wal = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
        sqlite3_finalize(journal);
        if (rc != SQLITE_ROW)
            Fail(rc, "cannot open");
        if (!wal)
            throw StoreError("store file " + _path + " cannot use a write-ahead log");
        // NORMAL in WAL mode: a commit's frames are written (not synced) before it returns,
        // which survives a killed process; only power loss can take the last commits.
        Execute("PRAGMA synchronous=NORMAL", "cannot configure");
        Execute("BEGIN IMMEDIATE", "cannot lock");
        try {
            Execute(kCreateTable, "cannot create the key table in");
            Execute("COMMIT", "cannot create the key table in");
        } catch (...) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        _upsert = Prepare("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
        _delete = Prepare("DELETE FROM kv WHERE key = ?1");
    }
    _select = Prepare("SELECT value FROM kv WHERE key = ?1");
    _keys = Prepare("SELECT key FROM kv ORDER BY key");
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete, &_keys}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
}

void SqliteStore::Execute(const char* sql, const char* doing) {
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, doing);
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "cannot prepare a query on");
    return statement;
}

void SqliteStore::Fail(int code, const std::string& doing) const {
    Fail(code, doing, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
}

void SqliteStore::Fail(int code, const std::string& doing, const std::string& detail) const {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw StoreError("store file " + _path + " is in use by another running game");
        case SQLITE_NOTADB:
            throw StoreError("store file " + _path + " is not a database; it was left untouched");
        case SQLITE_CORRUPT:
            throw StoreError("store file " + _path + " is damaged: " + detail);
        default:
            throw StoreError(doing + " store file " + _path + ": " + detail);
    }
}

void SqliteStore::CheckWritable(const std::string& key) const {
    if (_readOnly)
        throw StoreError("store file " + _path + " is open read-only; cannot write key " + Quoted(key));
    if (GroupAbandoned())
        throw StoreError("cannot write key " + Quoted(key) + " to store file " + _path +
                         ": an earlier write of its group failed and the group was rolled back");
}

void SqliteStore::OnGroupBegin() {
    // A read-only store has nothing to group: its setters refuse every write.
    if (!_readOnly)
        Execute("BEGIN IMMEDIATE", "cannot begin a group of writes in");
}

void SqliteStore::OnGroupCommit() {
    if (!_readOnly)
        Execute("COMMIT", "cannot commit a group of writes to");
}

void SqliteStore::OnGroupRollback() {
    // A failed write may have ended the transaction already (a full disk, an I/O error).
    if (!_readOnly && !sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStore::StepWrite(sqlite3_stmt* statement, const std::string& key) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return;
    }
    // Read the message before reset can replace it.
    std::string detail = sqlite3_errmsg(_db);
    sqlite3_reset(statement);
    // The group's earlier writes must not be committed without this one.
    AbandonGroup();
    Fail(rc, "cannot write key " + Quoted(key) + " to", detail);
}

bool SqliteStore::HasKey(const std::string& key) const {
    return Row(*this, key).Type().has_value();
}

std::optional<StoreValueType> SqliteStore::TypeOf(const std::string& key) const {
    return Row(*this, key).Type();
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Row row(*this, key);
    std::optional<StoreValueType> type = row.Type();
    if (type == StoreValueType::String)
        return row.String();
    if (type)
        _mismatches.Report(key, *type, StoreValueType::String);
    return defaultValue;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
    Row row(*this, key);
    std::optional<StoreValueType> type = row.Type();
    if (type == StoreValueType::Int)
        return row.Int();
    if (type)
        _mismatches.Report(key, *type, StoreValueType::Int);
    return defaultValue;
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
    Row row(*this, key);
    std::optional<StoreValueType> type = row.Type();
    if (type == StoreValueType::Float)
        return row.Float();
    if (type)
        _mismatches.Report(key, *type, StoreValueType::Float);
    return defaultValue;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    CheckWritable(key);
    BindKey(_upsert, key);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    StepWrite(_upsert, key);
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
    CheckWritable(key);
    BindKey(_upsert, key);
    sqlite3_bind_int(_upsert, 2, value);
    StepWrite(_upsert, key);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    CheckWritable(key);
    BindKey(_upsert, key);
    if (std::isnan(value)) {
        sqlite3_bind_blob(_upsert, 2, &value, sizeof value, SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_double(_upsert, 2, value);
    }
    StepWrite(_upsert, key);
}

void SqliteStore::DeleteKey(const std::string& key) {
    CheckWritable(key);
    BindKey(_delete, key);
    StepWrite(_delete, key);
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_keys, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_keys, 0)));
    }
    sqlite3_reset(_keys);
    if (rc != SQLITE_DONE)
        Fail(rc, "cannot list the keys of");
    return keys;
}

}  // namespace Pelotrix
