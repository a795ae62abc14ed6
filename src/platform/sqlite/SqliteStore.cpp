#include "platform/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/core/Debug.h"

namespace Pelotrix {

namespace {

namespace fs = std::filesystem;

// The storage class is the kind (see the class comment). No CHECK constraint guards it:
// one added a quarter or more to the CPU time of every assignment, and only this class
// writes the table; the reader refuses a row of any other shape.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// A busy lock at open is a running game, not a transient: wait only long enough to let a
// game that is just closing release its lock.
constexpr int kBusyTimeoutMs = 100;

// The bytes SQLite locks for its readers (unix VFS): a game holds them exclusively.
constexpr off_t kSqliteSharedFirst = 0x40000000 + 2;
constexpr off_t kSqliteSharedSize = 510;

// No database file is shorter than its smallest page.
constexpr uintmax_t kSmallestDatabase = 512;

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// The local time for a file name: 20260302-100000.
std::string TimeForName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// `base` with the time, and a number when a file of that name exists already.
std::string FreeName(const std::string& base) {
    std::string name = base + "-" + TimeForName();
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
        name = base + "-" + TimeForName() + "-" + std::to_string(n);
    return name;
}

// The same kind and the same bits (a float's sign of zero and its NaN included).
template <typename Value>
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index())
        return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
    return a == b;
}

// The store files this process holds open for play.
std::set<std::string>& OpenHere() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

// The row in a statement's columns `value` (0-based), read as the getters read it: its kind
// (the nearest one for a value of no known kind), its value, and what it is when no getter
// can return it.
SqliteStore::Row SqliteStore::ReadRow(sqlite3_stmt* statement, int column) {
    Row row;
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(statement, column);
            row.value = static_cast<int32_t>(value);
            if (value < INT32_MIN || value > INT32_MAX)
                row.odd = "a 64-bit integer (" + std::to_string(value) + ")";
            break;
        }
        case SQLITE_FLOAT:
            row.value = static_cast<float>(sqlite3_column_double(statement, column));
            break;
        case SQLITE_BLOB: {
            int bytes = sqlite3_column_bytes(statement, column);
            if (bytes == sizeof(float)) {
                float value;
                std::memcpy(&value, sqlite3_column_blob(statement, column), sizeof value);
                row.value = value;
            } else {
                row.value = std::string();
                row.odd = "a blob of " + std::to_string(bytes) + " bytes";
            }
            break;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.value =
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
            break;
        }
        default:
            row.value = std::string();
            row.odd = "a null";
            break;
    }
    return row;
}

SqliteStore::SqliteStore(const std::string& dataDir, Access access) : _readOnly(access == Access::ReadOnly) {
    if (const char* limit = std::getenv(kKillAfterCommitVariable); limit && *limit && !_readOnly)
        _killAfterCommit = std::strtoll(limit, nullptr, 10);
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
    if (::access(dataDir.c_str(), R_OK | X_OK) != 0)
        throw StoreError("data folder " + dataDir + " is not usable: " + std::strerror(errno));
    _path = (fs::path(dataDir) / kFileName).string();
    // A folder that takes no new file still lets the game play on a store it holds: the store
    // then tells that it cannot save.
    if (!_readOnly && !fs::exists(_path, ec) && ::access(dataDir.c_str(), W_OK) != 0)
        throw StoreError("data folder " + dataDir + " is not usable: " + std::strerror(errno));
    if (!fs::exists(_path, ec)) {
        if (_readOnly)
            throw StoreError("data folder " + dataDir + " holds no store yet");
        CreateFile();
    }
    if (!fs::is_regular_file(_path, ec))
        throw StoreError("store file " + _path + " is not a file");
    uintmax_t size = fs::file_size(_path, ec);
    if (!ec && size < kSmallestDatabase)
        Damaged(size == 0 ? "the file is empty"
                          : "the file is cut short at " + std::to_string(size) + " bytes");

    _fileReadOnly =
        !_readOnly && (::access(_path.c_str(), W_OK) != 0 || ::access(dataDir.c_str(), W_OK) != 0);
    if (_readOnly || _fileReadOnly) {
        OpenCopy();
    } else {
        OpenConnection(_path, false);
    }
    CheckWhole();
    if (!_readOnly && !_fileReadOnly) {
        // The exclusive lock for the store's lifetime, taken now rather than at the first write.
        Execute("BEGIN IMMEDIATE", "cannot lock");
        Execute("COMMIT", "cannot lock");
        _heldPath = fs::weakly_canonical(_path).string();
        OpenHere().insert(_heldPath);
    }
    if (!_readOnly) {
        _upsert = Prepare("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
        _delete = Prepare("DELETE FROM kv WHERE key = ?1");
    }
    if (_fileReadOnly)
        Debug::LogWarning("store file " + _path + " is read-only: progress cannot be saved");
}

void SqliteStore::CreateFile() {
    // A log beside no database belongs to no file this store can open: applied to the new one
    // it would damage it.
    std::error_code ec;
    if (fs::exists(_path + "-wal", ec)) {
        std::string aside = FreeName(_path + "-wal.orphan");
        fs::rename(_path + "-wal", aside, ec);
        if (ec)
            throw StoreError("cannot set aside the log " + _path +
                             "-wal left without its store file: " + ec.message());
        Debug::LogWarning("store log " + _path + "-wal had no store file beside it; kept as " + aside);
    }
    const std::string building = _path + ".new";
    fs::remove(building, ec);
    fs::remove(building + "-wal", ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string sql = std::string("PRAGMA journal_mode=WAL; ") + kCreateTable;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Closing the last connection checkpoints the log into the file and removes it.
    int closed = sqlite3_close(db);
    if (rc != SQLITE_OK || closed != SQLITE_OK) {
        fs::remove(building, ec);
        throw StoreError("cannot create store file " + _path + ": " + Reason(rc, detail));
    }
    fs::rename(building, _path, ec);
    if (ec)
        throw StoreError("cannot create store file " + _path + ": " + ec.message());
}

void SqliteStore::OpenCopy() {
    // A game holding the store has it locked: refuse as a second game would be refused.
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw StoreError("cannot open store file " + _path + ": " + std::strerror(errno));
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kSqliteSharedFirst;
    probe.l_len = kSqliteSharedSize;
    bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    // POSIX locks do not see this process's own: a store open here counts as well.
    if (held || OpenHere().count(fs::weakly_canonical(_path).string()))
        throw StoreError("store file " + _path + " is in use by another running game");

    // The file and its log are read as they are into a private folder, and the copy is opened:
    // replaying a log left by a killed game then changes nothing beside the original, which
    // may sit on read-only media.
    std::string pattern = (fs::temp_directory_path() / "pelotrix-read-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw StoreError(std::string("cannot make a private folder to read the store: ") +
                         std::strerror(errno));
    _copyDir = pattern;
    std::string copy = (fs::path(_copyDir) / kFileName).string();
    std::error_code ec;
    fs::copy_file(_path, copy, ec);
    if (!ec && fs::exists(_path + "-wal"))
        fs::copy_file(_path + "-wal", copy + "-wal", ec);
    if (ec)
        throw StoreError("cannot read store file " + _path + ": " + ec.message());
    OpenConnection(copy, false);
    Execute("PRAGMA query_only=1", "cannot configure");
}

void SqliteStore::OpenConnection(const std::string& file, bool readOnly) {
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(file.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "cannot open");
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(_db, 1);

    // Exclusive before the first read: the lock is then taken at open and held, and the
    // write-ahead log needs no shared-memory index file.
    Execute("PRAGMA locking_mode=EXCLUSIVE", "cannot lock");
    if (readOnly) {
        Execute("PRAGMA query_only=1", "cannot configure");
        return;
    }
    sqlite3_stmt* journal = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(journal);
    const unsigned char* mode = rc == SQLITE_ROW ? sqlite3_column_text(journal, 0) : nullptr;
    bool wal = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
    std::string detail = sqlite3_errmsg(_db);
    sqlite3_finalize(journal);
    if (rc != SQLITE_ROW) {
        if (IsDamage(rc))
            Damaged(detail);
        Fail(rc, "cannot open", detail);
    }
    if (!wal)
        throw StoreError("store file " + _path + " cannot use a write-ahead log");
    // NORMAL in WAL mode: a commit's frames are written (not synced) before it returns,
    // which survives a killed process; only power loss can take the last commits.
    Execute("PRAGMA synchronous=NORMAL", "cannot configure");
}

void SqliteStore::CheckWhole() {
    // SQLite's own check of every page and index, then every row read as the getters read it.
    auto rows = [&](const char* sql, auto&& each) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            each(statement);
            rc = SQLITE_OK;
        }
        std::string detail = sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) {
            if (IsDamage(rc))
                Damaged(detail);
            Fail(rc, "cannot read", detail);
        }
    };
    std::string problem;
    rows("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string line = text ? text : "";
        if (line != "ok" && problem.empty())
            problem = line;
    });
    if (!problem.empty())
        Damaged(problem);
    bool table = false;
    rows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
         [&](sqlite3_stmt*) { table = true; });
    if (!table)
        Damaged("it holds no table of saved values");
    // The rows are kept: every read after open is answered from memory. Only this connection
    // writes the file while it holds its lock, and a commit applies its writes to these rows.
    _rows.clear();
    rows("SELECT key, value FROM kv", [&](sqlite3_stmt* s) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        _rows.insert_or_assign(std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(s, 0))),
                               ReadRow(s, 1));
    });
}

void SqliteStore::Damaged(const std::string& what) {
    Close();
    if (_readOnly) {
        throw StoreDamagedError("The saved game cannot be read: store file " + _path + " is damaged (" +
                                    what + "). It was left as it is.",
                                "");
    }
    std::string copy = FreeName(_path + ".damaged");
    std::error_code ec;
    fs::rename(_path, copy, ec);
    if (ec) {
        throw StoreError("The saved game cannot be read: store file " + _path + " is damaged (" + what +
                         ") and could not be kept aside (" + ec.message() + "). It was left as it is.");
    }
    std::error_code walError;
    if (fs::exists(_path + "-wal", walError))
        fs::rename(_path + "-wal", copy + "-wal", walError);
    throw StoreDamagedError("The saved game cannot be read: store file " + _path + " is damaged (" + what +
                                "). It was kept, untouched, as " + copy +
                                ". The game can start afresh with a new save.",
                            copy);
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement : {&_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db)
        sqlite3_close(_db);
    _db = nullptr;
    if (!_heldPath.empty()) {
        OpenHere().erase(_heldPath);
        _heldPath.clear();
    }
    if (!_copyDir.empty()) {
        std::error_code ec;
        fs::remove_all(_copyDir, ec);
        _copyDir.clear();
    }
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
            throw StoreError(doing + " store file " + _path + ": " + Reason(code, detail));
    }
}

std::string SqliteStore::Reason(int code, const std::string& detail) const {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the file is read-only";
        case SQLITE_IOERR:
            if (_fileReadOnly || ::access(_path.c_str(), W_OK) != 0)
                return "the file is read-only";
            if (code == SQLITE_IOERR_WRITE && errno == ENOSPC)
                return "the disk is full";
            return "the disk reported an error (" + detail + ")";
        default:
            return detail;
    }
}

void SqliteStore::CheckWritable(const std::string& key) const {
    if (_readOnly)
        throw StoreError("store file " + _path + " is open read-only; cannot write key " + Quoted(key));
}

const SqliteStore::Row* SqliteStore::Held(const std::string& key) const {
    auto it = _rows.find(key);
    return it == _rows.end() ? nullptr : &it->second;
}

const SqliteStore::Entry* SqliteStore::Unsaved(const std::string& key) const {
    if (_unsaved.empty())
        return nullptr;
    auto it = _unsaved.find(key);
    return it == _unsaved.end() ? nullptr : &it->second;
}

void SqliteStore::Write(const std::string& key, Entry entry) {
    CheckWritable(key);
    if (InGroup()) {
        if (!_savepoints.empty()) {
            auto it = _unsaved.find(key);
            std::optional<Entry> before;
            if (it != _unsaved.end())
                before.emplace(it->second);
            _savepoints.back().try_emplace(key, std::move(before));
        }
        _unsaved[key] = std::move(entry);
        return;
    }
    _unsaved[key] = std::move(entry);
    Flush();
}

void SqliteStore::Flush() {
    // A write of what the file holds already changes nothing: it needs no commit.
    std::erase_if(_unsaved, [this](const auto& item) {
        const Row* row = Held(item.first);
        return item.second ? row != nullptr && !row->odd && SameValue(row->value, *item.second)
                           : row == nullptr;
    });
    if (_unsaved.empty()) {
        _unsavedReason.clear();
        return;
    }
    if (_fileReadOnly) {
        _unsavedReason = "store file " + _path + " is read-only";
        throw StoreError("cannot save progress: " + _unsavedReason);
    }
    int rc = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::string failedKey;
    for (auto it = _unsaved.begin(); rc == SQLITE_OK && it != _unsaved.end(); ++it) {
        const auto& [key, entry] = *it;
        sqlite3_stmt* statement = entry ? _upsert : _delete;
        BindKey(statement, key);
        if (entry) {
            if (const auto* i = std::get_if<int32_t>(&*entry)) {
                sqlite3_bind_int(statement, 2, *i);
            } else if (const auto* f = std::get_if<float>(&*entry)) {
                if (std::isnan(*f))
                    sqlite3_bind_blob(statement, 2, f, sizeof *f, SQLITE_TRANSIENT);
                else
                    sqlite3_bind_double(statement, 2, *f);
            } else {
                const auto& text = std::get<std::string>(*entry);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
        else
            failedKey = key;
        sqlite3_reset(statement);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Committed();
        return;
    }
    int saved = errno;
    std::string detail = sqlite3_errmsg(_db);
    if (!sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    errno = saved;
    _unsavedReason = Reason(rc, detail);
    throw StoreError("cannot save progress to store file " + _path +
                     (failedKey.empty() ? "" : " (key " + Quoted(failedKey) + ")") + ": " + _unsavedReason);
}

void SqliteStore::Committed() {
    for (auto& [key, entry] : _unsaved) {
        if (entry)
            _rows.insert_or_assign(key, Row{std::move(*entry), std::nullopt});
        else
            _rows.erase(key);
    }
    _unsaved.clear();
    _unsavedReason.clear();
    if (++_commits == _killAfterCommit)
        ::kill(::getpid(), SIGKILL);
}

bool SqliteStore::RetryUnsaved() {
    if (_unsaved.empty())
        return true;
    if (InGroup())
        return false;
    try {
        Flush();
    } catch (const StoreError&) {
        return false;
    }
    return true;
}

void SqliteStore::OnGroupBegin() {
    _savepoints.assign(1, {});
}

void SqliteStore::OnNestedBegin() {
    _savepoints.emplace_back();
}

void SqliteStore::OnNestedEnd(bool commit) {
    Savepoint inner = std::move(_savepoints.back());
    _savepoints.pop_back();
    if (commit) {
        for (auto& [key, before] : inner)
            _savepoints.back().try_emplace(key, std::move(before));
        return;
    }
    for (auto& [key, before] : inner) {
        if (before)
            _unsaved[key] = std::move(*before);
        else
            _unsaved.erase(key);
    }
}

void SqliteStore::OnGroupCommit() {
    _savepoints.clear();
    Flush();
}

void SqliteStore::OnGroupCommitFailed() {
    // The writes stay unsaved, seen by every read, and go with the next commit.
}

void SqliteStore::OnGroupRollback() {
    if (_savepoints.empty())
        return;
    for (auto& [key, before] : _savepoints.front()) {
        if (before)
            _unsaved[key] = std::move(*before);
        else
            _unsaved.erase(key);
    }
    _savepoints.clear();
}

template <typename T>
T SqliteStore::Get(const std::string& key, const T& defaultValue, StoreValueType asked) const {
    if (const Entry* entry = Unsaved(key)) {
        if (!*entry)
            return defaultValue;
        if (const T* value = std::get_if<T>(&**entry))
            return *value;
        _mismatches.Report(key, static_cast<StoreValueType>((*entry)->index()), asked);
        return defaultValue;
    }
    const Row* row = Held(key);
    if (row == nullptr)
        return defaultValue;
    auto type = static_cast<StoreValueType>(row->value.index());
    if (type != asked) {
        _mismatches.Report(key, type, asked);
        return defaultValue;
    }
    if (row->odd) {
        _mismatches.ReportUnreadable(key, *row->odd);
        return defaultValue;
    }
    return std::get<T>(row->value);
}

bool SqliteStore::HasKey(const std::string& key) const {
    if (const Entry* entry = Unsaved(key))
        return entry->has_value();
    return Held(key) != nullptr;
}

std::optional<StoreValueType> SqliteStore::TypeOf(const std::string& key) const {
    if (const Entry* entry = Unsaved(key))
        return *entry ? std::optional(static_cast<StoreValueType>((*entry)->index())) : std::nullopt;
    const Row* row = Held(key);
    return row ? std::optional(static_cast<StoreValueType>(row->value.index())) : std::nullopt;
}

std::optional<std::string> SqliteStore::Unreadable(const std::string& key) const {
    if (Unsaved(key))
        return std::nullopt;
    const Row* row = Held(key);
    return row ? row->odd : std::nullopt;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue, StoreValueType::String);
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return Get<int32_t>(key, defaultValue, StoreValueType::Int);
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue, StoreValueType::Float);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, Value(value));
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
    Write(key, Value(value));
}

void SqliteStore::SetFloat(const std::string& key, float value) {
    Write(key, Value(value));
}

void SqliteStore::DeleteKey(const std::string& key) {
    Write(key, std::nullopt);
}

std::vector<std::string> SqliteStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_rows.size() + _unsaved.size());
    for (const auto& [key, row] : _rows)
        if (!Unsaved(key))
            keys.push_back(key);
    if (!_unsaved.empty()) {
        for (const auto& [key, entry] : _unsaved)
            if (entry)
                keys.push_back(key);
        std::sort(keys.begin(), keys.end());
    }
    return keys;
}

}  // namespace Pelotrix
