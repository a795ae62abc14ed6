// One assignment of a persistent int on the play store (a real database file in a temp folder,
// bound as the game binds it) against the bare SQLite write it comes down to: an
// INSERT OR REPLACE of the same key and the same stored text into a table of the store's
// schema under the store's pragmas. The difference is our cost: boxing, encoding, Base64 and
// the store's wrapper.
//
// BM_AssignOverBare runs both alternately in one loop, block by block, so that both see the
// same state of the disk and the machine; its counters give each one's time per write and
// their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/SavableValue.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/Prefs.h"

namespace {

constexpr const char* kKey = "coins_";

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelotrix-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temp folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// The play store of a fresh folder, bound to Prefs for the benchmark's lifetime.
class BoundStore {
public:
    BoundStore() : _store(_folder.path) { Pelotrix::Prefs::Bind(&_store); }
    ~BoundStore() { Pelotrix::Prefs::Bind(nullptr); }
    BoundStore(const BoundStore&) = delete;
    BoundStore& operator=(const BoundStore&) = delete;

    Pelotrix::SqliteStore& Store() { return _store; }

private:
    TempFolder _folder;
    Pelotrix::SqliteStore _store;
};

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A database of its own with the play store's table and pragmas and one prepared write.
class BareTable {
public:
    BareTable() {
        Check(sqlite3_open_v2((_folder.path + "/bare.db").c_str(), &_db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
              _db);
        Check(
            sqlite3_exec(_db,
                         "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                         nullptr, nullptr, nullptr),
            _db);
        Check(sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &_insert, nullptr),
              _db);
    }
    ~BareTable() {
        sqlite3_finalize(_insert);
        sqlite3_close(_db);
    }
    BareTable(const BareTable&) = delete;
    BareTable& operator=(const BareTable&) = delete;

    void Write(const std::string& key, const std::string& text) {
        sqlite3_bind_text(_insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(_insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        Check(sqlite3_step(_insert), _db);
        sqlite3_reset(_insert);
    }

private:
    TempFolder _folder;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
};

// The text the persistent int stores for a value: the same bytes the bare write is given.
const std::string& StoredText() {
    static const std::string text = Pelotrix::Utils::EncodeBoxed(int32_t{1000});
    return text;
}

void BM_SavableValueIntAssign(benchmark::State& state) {
    BoundStore store;
    Pelotrix::Utils::SavableValue<int32_t> coins(kKey, 0, false);
    int32_t value = 0;
    for (auto _ : state)
        coins.SetValue(++value);
    if (store.Store().GetString(kKey) != Pelotrix::Utils::EncodeBoxed(value))
        throw std::logic_error("the last assignment is not in the store");
}
BENCHMARK(BM_SavableValueIntAssign);

void BM_BareSqliteInsertOrReplace(benchmark::State& state) {
    BareTable table;
    const std::string key = kKey;
    for (auto _ : state)
        table.Write(key, StoredText());
}
BENCHMARK(BM_BareSqliteInsertOrReplace);

// The part of an assignment that is not SQLite: the stored text of the new value.
void BM_EncodeStoredInt(benchmark::State& state) {
    int32_t value = 0;
    for (auto _ : state) {
        std::string text = Pelotrix::Utils::EncodeStored(++value);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_EncodeStoredInt);

void BM_AssignOverBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBlock = 64;
    BoundStore store;
    Pelotrix::Utils::SavableValue<int32_t> coins(kKey, 0, false);
    BareTable table;
    const std::string key = kKey;
    int32_t value = 0;
    Clock::duration assignTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            coins.SetValue(++value);
        auto middle = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            table.Write(key, StoredText());
        auto end = Clock::now();
        assignTime += middle - start;
        bareTime += end - middle;
    }
    auto writes = static_cast<double>(state.iterations()) * kBlock;
    double assignNs = std::chrono::duration<double, std::nano>(assignTime).count() / writes;
    double bareNs = std::chrono::duration<double, std::nano>(bareTime).count() / writes;
    state.counters["assign_ns"] = assignNs;
    state.counters["bare_ns"] = bareNs;
    state.counters["ratio"] = assignNs / bareNs;
}
BENCHMARK(BM_AssignOverBare);

}  // namespace
