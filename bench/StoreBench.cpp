// One assignment of the play store against the same write done with SQLite directly: the
// store's cost above the bare write is the wrapper's (type checks, cached statements). The
// persisted assignments are a persistent value's (a boxed int encoded to its Base64 stream and
// written), alone between frames (one transaction each) and N in one frame (one transaction).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SavableValue.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/Prefs.h"

namespace {

// What a persistent value of an int stores: the Base64 of its 54-byte stream.
const std::string kBase64Int = "AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL";

// Owns a new directory and deletes it with its contents at the end of the scope. Declare it before
// the store that uses it: destruction runs in reverse, so the store is gone before its files are
// removed.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelotrix-bench-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so the string holds the real folder name only
        // after this call.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temp folder");
        path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failure instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// One key with a new value each time: the table stays at one row while every write changes it.
void BM_StoreSetInt(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    int32_t value = 0;
    for (auto _ : state)
        store.SetInt("coins_", ++value);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetString(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    for (auto _ : state)
        store.SetString("Incubator1_egg", kBase64Int);
}
BENCHMARK(BM_StoreSetString);

// Ten string assignments (an incubator's and the hand-over's keys), each its own transaction,
// against the same ten as one write group: one commit instead of ten.
const char* const kTenKeys[] = {"Incubator1_egg",
                                "Incubator1_state",
                                "Incubator1_timer",
                                "Incubator2_timer",
                                "Incubator3_timer",
                                "Incubator4_timer",
                                "Date",
                                "sentEgg",
                                "amountOfCrashed",
                                "amountOfCrashedIncubator"};

void BM_StoreTenSingleAssignments(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    for (auto _ : state) {
        for (const char* key : kTenKeys)
            store.SetString(key, kBase64Int);
    }
    // Counts ten items per iteration, so items per second compares with the single writes while
    // the time column covers all ten.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_StoreTenSingleAssignments);

void BM_StoreTenAssignmentsInOneGroup(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    // Batch takes no store argument, so the store has to be bound before the group is opened.
    Pelotrix::Prefs::Bind(&store);
    for (auto _ : state) {
        Pelotrix::Prefs::Batch([&] {
            for (const char* key : kTenKeys)
                store.SetString(key, kBase64Int);
        });
    }
    // Unbound while the store still exists, so that Prefs is not left pointing at a destroyed
    // object.
    Pelotrix::Prefs::Bind(nullptr);
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_StoreTenAssignmentsInOneGroup);

// A persistent value assigned between frames: its own transaction.
void BM_PersistedAssignmentAlone(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    Pelotrix::Prefs::Bind(&store);
    {
        Pelotrix::Utils::SavableValue<int32_t> coins("coins_", 0, false);
        int32_t value = 0;
        for (auto _ : state)
            coins.SetValue(++value);
    }
    Pelotrix::Prefs::Bind(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PersistedAssignmentAlone);

// N persistent values assigned while one frame is handled (the frame's write group), the frame's
// commit included: items are assignments, so the per-item time is the cost of one.
void BM_PersistedAssignmentsInOneFrame(benchmark::State& state) {
    TempFolder folder;
    Pelotrix::SqliteStore store(folder.path);
    Pelotrix::Prefs::Bind(&store);
    {
        std::vector<std::unique_ptr<Pelotrix::Utils::SavableValue<int32_t>>> values;
        for (int64_t i = 0; i < state.range(0); ++i)
            values.push_back(std::make_unique<Pelotrix::Utils::SavableValue<int32_t>>(
                "value" + std::to_string(i), 0, false));
        int32_t value = 0;
        for (auto _ : state) {
            store.BeginGroup();
            for (auto& v : values)
                v->SetValue(++value);
            store.EndGroup(true);
        }
    }
    Pelotrix::Prefs::Bind(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PersistedAssignmentsInOneFrame)->Arg(1)->Arg(4)->Arg(16);

// Success has three codes here: open, exec and prepare return SQLITE_OK, while a finished insert
// returns SQLITE_DONE from its step. The message is read from the connection that failed.
void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The same pragmas as the store, a plain two-column table, one prepared statement.
template <bool Text>
void BareInsertOrReplace(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder.path + "/bare.db").c_str(), &db), db);
    // Exclusive locking is set before WAL, which lets SQLite keep the WAL index in its own memory
    // without a shared-memory file. The value column has no type, so integers and text are stored
    // as bound.
    Check(sqlite3_exec(db,
                       "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &insert,
                             nullptr),
          db);
    const std::string key = Text ? "Incubator1_egg" : "coins_";
    int32_t value = 0;
    for (auto _ : state) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them; both strings
        // outlive the loop.
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Decided at compile time, so neither variant pays for a branch inside the timed loop.
        if constexpr (Text) {
            sqlite3_bind_text(insert, 2, kBase64Int.data(), static_cast<int>(kBase64Int.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int(insert, 2, ++value);
        }
        Check(sqlite3_step(insert), db);
        // Without the reset the next bind would be refused, as the statement has already been
        // stepped.
        sqlite3_reset(insert);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    // Both go before the folder is deleted.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The bare side of BM_StoreSetInt: same key, same rising integer.
void BM_BareSqliteInsertOrReplace(benchmark::State& state) {
    BareInsertOrReplace<false>(state);
}
BENCHMARK(BM_BareSqliteInsertOrReplace);

// The bare side of BM_StoreSetString, with the same key and text.
void BM_BareSqliteInsertOrReplaceString(benchmark::State& state) {
    BareInsertOrReplace<true>(state);
}
BENCHMARK(BM_BareSqliteInsertOrReplaceString);

}  // namespace
