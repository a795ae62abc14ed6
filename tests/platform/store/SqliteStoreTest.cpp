/*
 * Tests a key-value store kept in one SQLite file, through its own interface and from outside it.
 * Temporary folders are filled by a store, by raw SQLite calls or with plain bytes, then opened
 * again to see what is kept, refused or set aside. An open store locks its file, so a test has to
 * close one before it opens the next. Two tests fork a child process: one to hold that lock, the
 * other to be killed while writing, after which each acknowledged assignment must still be there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/Debug.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/OpenStore.h"
#include "platform/store/StoreValues.h"
#include "platform/store/TempFolder.h"

using namespace Pelotrix;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A missing file and an empty one both give an empty string, so
// tests that must tell them apart also list the folder.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file on
    // return. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

// The StoreError message of opening the folder, or "" when it opened.
std::string OpenError(const std::string& folder,
                      SqliteStore::Access access = SqliteStore::Access::ReadWrite) {
    try {
        // Closed again at once, so a successful open leaves no lock behind. Exceptions other than
        // StoreError pass through to the test.
        SqliteStore store(folder, access);
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

bool Contains(const std::string& text, const std::string& part) {
    // An empty part is found in any text.
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(SqliteStore, CreatesFolderAndPersistsAcrossReopen) {
    TempFolder temp;
    // Neither of the two folder levels exists yet.
    const std::string folder = temp / "nested/data";
    {
        std::unique_ptr<KeyValueStore> store = OpenStore(folder);
        store->SetInt("Level", 12);
        store->SetFloat("Music", 0.3f);
        store->SetString("Incubator1_egg", "AAEAAAD/////AQAAAAAAAAAL");
        store->SetInt("gone", 1);
        // Set and deleted again, so the key must be missing from the list at the end.
        store->DeleteKey("gone");
    }
    // With the store closed, the database is the only file; no journal or lock file stays beside
    // it.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"pelotrix.db"});
    SqliteStore store(folder);
    EXPECT_EQ(store.FilePath(), (fs::path(folder) / "pelotrix.db").string());
    EXPECT_EQ(store.GetInt("Level"), 12);
    // SQLite keeps a REAL as a 64-bit double. Every float fits into one exactly, so the bits must
    // survive the way there and back.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("Music")), std::bit_cast<uint32_t>(0.3f));
    EXPECT_EQ(store.GetString("Incubator1_egg"), "AAEAAAD/////AQAAAAAAAAAL");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Incubator1_egg", "Level", "Music"}));
}

// Other tools read the file: each kind is its own SQLite storage class.
TEST(SqliteStore, KindsAreSqliteStorageClasses) {
    TempFolder temp;
    {
        // Scoped so that the store is closed before SQLite opens the file directly.
        SqliteStore store(temp.Path());
        store.SetInt("i", -7);
        store.SetFloat("f", 1.25f);
        store.SetString("s", "x");
    }
    sqlite3* db = nullptr;
    // Read-only, so SQLite fails if the file is missing instead of creating it.
    ASSERT_EQ(sqlite3_open_v2((temp / "pelotrix.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM kv ORDER BY key", -1, &query, nullptr),
        SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
        // SQLite renders each value as text here, while typeof in the query reports how it is
        // stored. The returned pointers last only until the next step, so they are copied into a
        // string.
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(query, 1)) + " " +
                       reinterpret_cast<const char*>(sqlite3_column_text(query, 2)));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"f real 1.25", "i integer -7", "s text x"}));
}

// A row of a shape no setter writes (another tool edited the file) reads as its nearest kind's
// default with a warning naming the key, is told apart by Unreadable, and is left as it is.
TEST(SqliteStore, ForeignRowReadsAsTheDefaultAndIsReportedByKey) {
    TempFolder temp;
    // A temporary store creates the file and its table, and is closed again by the end of the
    // statement.
    SqliteStore(temp.Path()).SetInt("Level", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((temp / "pelotrix.db").c_str(), &db), SQLITE_OK);
    // 4294967296 is 2 to the power of 32, and its low 32 bits are zero: cutting it to an int would
    // give 0, not the caller's default. The lvl row holds the largest int32 and serves as a valid
    // counterpart.
    ASSERT_EQ(sqlite3_exec(
                  db, "INSERT INTO kv VALUES ('wide', 4294967296), ('bytes', x'010203'), ('lvl', 2147483647)",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    {
        SqliteStore store(temp.Path());
        (void)Debug::TakeLines();
        struct Case {
            const char* key;
            StoreValueType nearest;
            const char* what;
        };
        // Each foreign row exists and has a nearest kind, yet both getters return the default
        // passed to them, even GetInt on the row whose nearest kind is Int.
        for (const Case& c : {Case{"wide", StoreValueType::Int, "a 64-bit integer (4294967296)"},
                              Case{"bytes", StoreValueType::String, "a blob of 3 bytes"}}) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store.HasKey(c.key));
            EXPECT_EQ(store.TypeOf(c.key), c.nearest);
            EXPECT_EQ(store.GetInt(c.key, -3), -3);
            EXPECT_EQ(store.GetString(c.key, "d"), "d");
            EXPECT_EQ(store.Unreadable(c.key), std::optional<std::string>(c.what));
        }
        // Joined into one text, so the number and order of the warnings do not matter.
        std::string log;
        for (const std::string& line : Debug::TakeLines())
            log += line + "\n";
        EXPECT_TRUE(Contains(log, "\"wide\" holds a 64-bit integer")) << log;
        EXPECT_TRUE(Contains(log, "\"bytes\"")) << log;
        // The largest value that fits is an ordinary integer, though another tool wrote it.
        EXPECT_EQ(store.Unreadable("lvl"), std::nullopt);
        EXPECT_EQ(store.GetInt("lvl"), 2147483647);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Level", "bytes", "lvl", "wide"}));
    }
    ASSERT_EQ(sqlite3_open((temp / "pelotrix.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'wide'", -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // Read as 64 bits; the 32-bit call would cut the value to 0. It shows that reading through the
    // store did not rewrite the row.
    EXPECT_EQ(sqlite3_column_int64(query, 0), 4294967296);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

// A file that is not a store is never opened as one nor replaced: the game's open keeps it
// aside under a name with the time and says where; a read-only open leaves it where it is.
TEST(SqliteStore, FileThatIsNotADatabaseIsKeptAsideUntouched) {
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(7);
    std::string noise(10000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // The magic is 16 bytes with its closing NUL, hence the explicit length. The empty text
    // matters because SQLite by itself accepts a file of zero length as a new database, while the
    // store has to refuse it.
    const std::string contents[] = {
        "coins=10\nLevel=3\n",
        noise,
        std::string("SQLite format 3\0", 16) + noise,  // the right magic, nothing valid after it
        "",
        "x",
    };
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
        TempFolder temp;
        const std::string file = temp / "pelotrix.db";
        WriteBytes(file, bytes);
        // The read-only open comes first, because the read-write open below moves the file away.
        std::string error = OpenError(temp.Path(), SqliteStore::Access::ReadOnly);
        EXPECT_TRUE(Contains(error, file) && Contains(error, "damaged")) << error;
        EXPECT_TRUE(Contains(error, "left as it is")) << error;
        EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"pelotrix.db"});
        EXPECT_EQ(ReadBytes(file), bytes);

        std::string copy;
        try {
            SqliteStore store(temp.Path());
            ADD_FAILURE() << "opened";
        } catch (const StoreDamagedError& damaged) {
            // The exception carries the path of the file set aside, which the checks below need.
            copy = damaged.copy;
            EXPECT_TRUE(Contains(damaged.what(), "damaged") && Contains(damaged.what(), copy))
                << damaged.what();
        }
        ASSERT_FALSE(copy.empty());
        // The rest of the name depends on the time, so only its start is compared.
        EXPECT_TRUE(Contains(copy, file + ".damaged-2")) << copy;
        EXPECT_EQ(ReadBytes(copy), bytes);
        // The folder holds the copy and nothing else: the file was renamed, and no new database
        // was begun by the failed open.
        EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{fs::path(copy).filename().string()});
        // The next open starts a new store beside the copy.
        SqliteStore(temp.Path()).SetInt("Level", 1);
        // Using the new store must not touch the file kept aside.
        EXPECT_EQ(ReadBytes(copy), bytes);
    }
}

TEST(SqliteStore, SecondOpenInTheSameProcessIsRefusedWhileTheFirstIsOpen) {
    TempFolder temp;
    // Held by pointer so that the test can close it midway.
    auto first = std::make_unique<SqliteStore>(temp.Path());
    first->SetInt("Level", 4);
    // Reading alone is refused too while the first store is open.
    for (auto access : {SqliteStore::Access::ReadWrite, SqliteStore::Access::ReadOnly}) {
        std::string error = OpenError(temp.Path(), access);
        EXPECT_TRUE(Contains(error, "is in use by another running game")) << error;
        EXPECT_TRUE(Contains(error, temp / "pelotrix.db")) << error;
    }
    EXPECT_EQ(first->GetInt("Level"), 4);
    first->SetInt("Level", 5);  // the refused opens left the lock with the first store
    first.reset();
    EXPECT_EQ(SqliteStore(temp.Path()).GetInt("Level"), 5);
}

TEST(SqliteStore, OpenIsRefusedWhileAnotherProcessHoldsTheStore) {
    TempFolder temp;
    // The child reports through ready, and the parent lets it go through release.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the ends it does not use. If the child kept its copy of release[1], its
        // read would never see the end of the pipe and it would wait for ever.
        close(ready[0]);
        close(release[1]);
        // Stays 0 if opening or writing throws, which tells the parent that the child holds no
        // store.
        char byte = 0;
        try {
            SqliteStore store(temp.Path());
            store.SetInt("held", 1);
            byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(release[0], &byte, 1);  // returns when the parent closes its end
        } catch (...) {
            (void)!write(ready[1], &byte, 1);
        }
        // Leaves without running the exit handlers or the test runner copied by the fork. The
        // store was already closed at the end of the try block.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char byte = 0;
    // Waits until the child has the store open. If the child died first, the read would return 0,
    // since the parent has closed its own writing end.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the child could not open the store";
    std::string error = OpenError(temp.Path());
    EXPECT_TRUE(Contains(error, "is in use by another running game")) << error;
    // Ends the child's read, after which it closes its store and exits.
    close(release[1]);
    close(ready[0]);
    int status = 0;
    // The child must be gone before the store is opened below, or the lock could still be held.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(SqliteStore(temp.Path()).GetInt("held"), 1);
}

TEST(SqliteStore, UnusableDataFolderIsNamed) {
    TempFolder temp;
    // A plain file standing where a folder is expected, and a parent under which none can be made.
    WriteBytes(temp / "plain-file", "x");
    struct Case {
        std::string folder;
        SqliteStore::Access access;
        const char* says;
    };
    // A missing folder is an error for a read-only open, which must not create it; the folder
    // without a database shows the same for the file. The last case has no path to name, so there
    // the check on the folder's name passes trivially.
    const Case cases[] = {
        {temp / "plain-file", SqliteStore::Access::ReadWrite, "is not a folder"},
        {temp / "plain-file/data", SqliteStore::Access::ReadWrite, "cannot create data folder"},
        {temp / "missing", SqliteStore::Access::ReadOnly, "does not exist"},
        {temp.Path(), SqliteStore::Access::ReadOnly, "holds no store yet"},
        {"", SqliteStore::Access::ReadWrite, "no data folder"},
    };
    for (const Case& c : cases) {
        std::string error = OpenError(c.folder, c.access);
        EXPECT_TRUE(Contains(error, c.says)) << c.folder << ": " << error;
        EXPECT_TRUE(Contains(error, c.folder)) << error;
    }
    // None of the refused opens left a folder or a file behind.
    EXPECT_EQ(FolderEntries(temp.Path()), std::vector<std::string>{"plain-file"});
}

TEST(SqliteStore, ReadOnlyStoreReadsAndRefusesWrites) {
    TempFolder temp;
    SqliteStore(temp.Path()).SetString("Date", "2024-05-01 10:00:00");
    // Taken after the writing store has closed, to compare with the bytes after the read-only
    // session.
    const std::string before = ReadBytes(temp / "pelotrix.db");
    {
        std::unique_ptr<KeyValueStore> store = OpenStoreReadOnly(temp.Path());
        EXPECT_EQ(store->GetString("Date"), "2024-05-01 10:00:00");
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"Date"});
        // The key holds a string, so this would have changed its kind as well as its value.
        EXPECT_THROW(store->SetInt("Date", 1), StoreError);
        EXPECT_THROW(store->DeleteKey("Date"), StoreError);
        EXPECT_EQ(store->GetString("Date"), "2024-05-01 10:00:00");
    }
    // Opening, reading and refused writes leave the file the same byte for byte.
    EXPECT_EQ(ReadBytes(temp / "pelotrix.db"), before);
}

// One step of the child's work, which the parent can work out again from its number.
struct Assignment {
    std::string key;
    StoreValue value;
};

// Odd assignments overwrite one key; even ones add a key of a rotating kind.
Assignment AssignmentNumber(int i) {
    // The result depends on the number alone, so parent and child agree without passing values.
    // Number 0 gives k0 the integer 0, 2 gives k2 a string of 72 letters C, 3 sets counter to 3,
    // and 4 gives k4 the float 4.5.
    if (i % 2 == 1) {
        return {"counter", int32_t{i}};
    }
    std::string key = "k";
    key += std::to_string(i);
    if (i % 3 == 0) {
        return {key, int32_t{i}};
    }
    if (i % 3 == 1) {
        return {key, i + 0.5f};
    }
    return {key, std::string(72, static_cast<char>('A' + i % 26))};
}

// A child process writes assignments and acknowledges each one after its setter returns;
// it is killed right after a given acknowledgement. Every acknowledged assignment must be
// in the store afterwards.
class SqliteStoreKill : public testing::TestWithParam<int> {};

TEST_P(SqliteStoreKill, KilledProcessLosesNoReturnedAssignment) {
    constexpr int kAssignments = 3000;
    // A number beyond the 3000 assignments is never reached, so that child runs to its end.
    const int killAfter = GetParam();
    TempFolder temp;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        try {
            SqliteStore store(temp.Path());
            for (int i = 0; i < kAssignments; ++i) {
                Assignment a = AssignmentNumber(i);
                SetValue(store, a.key, a.value);
                // Sent only after the setter has returned, so a number in the pipe means its
                // assignment is done. A pipe takes so small a write whole, and the parent never
                // reads half a number.
                if (write(acks[1], &i, sizeof i) != sizeof i) {
                    break;
                }
            }
        } catch (...) {
        }
        // The child ends by the same signal whether the parent killed it or it finished, so one
        // check of the status fits both. If it stopped early on an exception, the count of
        // acknowledgements gives it away.
        raise(SIGKILL);  // never return into the test runner
    }
    // Otherwise the parent's own writing end would keep the pipe open, and the loop below would
    // never finish.
    close(acks[1]);
    int acknowledged = -1;
    int index;
    while (read(acks[0], &index, sizeof index) == sizeof index) {
        // Acknowledgements arrive in order and without gaps, starting at 0.
        EXPECT_EQ(index, acknowledged + 1);
        acknowledged = index;
        // Reading goes on after the kill: numbers still in the pipe belong to setters that had
        // returned, so those assignments have to survive too.
        if (index == killAfter) {
            kill(child, SIGKILL);
        }
    }
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // For 57 at least 57 must have arrived; for 1000000 the bound is 2999, the last assignment
    // there is.
    ASSERT_GE(acknowledged, std::min(killAfter, kAssignments - 1));

    // Goes up to the last acknowledged number only. The child may have stored one more without
    // reporting it, and that one is not judged.
    auto check = [&](const KeyValueStore& store) {
        int lastCounter = -1;
        for (int i = 0; i <= acknowledged; ++i) {
            Assignment a = AssignmentNumber(i);
            if (a.key == "counter") {
                // Later odd numbers overwrite this key, so only the last one can be compared,
                // after the loop.
                lastCounter = i;
                continue;
            }
            ExpectHolds(store, a.key, a.value);
            // A fatal failure inside a helper leaves only that helper, so the loop has to stop
            // itself.
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
        // The overwritten key holds the last acknowledged value or a later one.
        if (lastCounter >= 0) {
            EXPECT_GE(store.GetInt("counter", -1), lastCounter);
        }
    };
    // First as an inspection tool would see the folder after the crash, then as the game.
    {
        SCOPED_TRACE("read-only");
        // The temporary store lives until the check returns and is then closed, which frees the
        // file for the read-write open below.
        check(*OpenStoreReadOnly(temp.Path()));
    }
    {
        SCOPED_TRACE("read-write");
        check(*OpenStore(temp.Path()));
    }
}

// The small numbers kill the child around its first writes, 57 and 800 in mid-run, and the last
// one never, so a complete run is covered as well.
INSTANTIATE_TEST_SUITE_P(AfterAcknowledgement, SqliteStoreKill, testing::Values(0, 1, 2, 57, 800, 1000000));
