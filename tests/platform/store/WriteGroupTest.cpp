#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "platform/sqlite/SqliteStore.h"
#include "platform/store/BrowserStore.h"
#include "platform/store/FakeStorage.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempFolder.h"

using namespace Pelotrix;

namespace {

// One backend, bound to Prefs, that can be closed and opened again on the same data.
struct SqliteBackend {
    static constexpr bool kPersistent = true;
    TempFolder folder;
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<SqliteStore>(folder.Path()); }
};

struct BrowserBackend {
    static constexpr bool kPersistent = true;
    std::shared_ptr<FakeStorageData> data = std::make_shared<FakeStorageData>();
    std::unique_ptr<KeyValueStore> Open() {
        return std::make_unique<BrowserStore>(std::make_unique<FakeStorage>(data), "pelotrix/");
    }
};

struct MemoryBackend {
    static constexpr bool kPersistent = false;
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<MemoryStore>(); }
};

template <typename Backend>
class WriteGroupTest : public testing::Test {
protected:
    void SetUp() override {
        store = backend.Open();
        Prefs::Bind(store.get());
        store->SetInt("coins_", 10);
        store->SetString("Date", "before");
    }
    void TearDown() override { Prefs::Bind(nullptr); }

    // What a later run finds: the store closed and opened again (the same one for memory).
    KeyValueStore& Reopen() {
        if constexpr (Backend::kPersistent) {
            Prefs::Bind(nullptr);
            store.reset();
            store = backend.Open();
            Prefs::Bind(store.get());
        }
        return *store;
    }

    // The group writes: an overwrite, a new key of each kind and a delete.
    static void Writes() {
        KeyValueStore& store = Prefs::Get();
        store.SetInt("coins_", 11);
        store.SetFloat("Incubator1_timer", 42.5f);
        store.SetString("sentEgg", "egg");
        store.DeleteKey("Date");
    }

    void ExpectWritten(const KeyValueStore& s) {
        EXPECT_EQ(s.GetInt("coins_"), 11);
        EXPECT_EQ(s.GetFloat("Incubator1_timer"), 42.5f);
        EXPECT_EQ(s.GetString("sentEgg"), "egg");
        EXPECT_FALSE(s.HasKey("Date"));
    }
    void ExpectUntouched(const KeyValueStore& s) {
        EXPECT_EQ(s.GetInt("coins_"), 10);
        EXPECT_EQ(s.GetString("Date"), "before");
        EXPECT_EQ(s.Keys(), (std::vector<std::string>{"Date", "coins_"}));
    }

    Backend backend;
    std::unique_ptr<KeyValueStore> store;
};

using Backends = testing::Types<SqliteBackend, BrowserBackend, MemoryBackend>;
TYPED_TEST_SUITE(WriteGroupTest, Backends);

template <typename Backend>
using PersistentWriteGroupTest = WriteGroupTest<Backend>;
using PersistentBackends = testing::Types<SqliteBackend, BrowserBackend>;
TYPED_TEST_SUITE(PersistentWriteGroupTest, PersistentBackends);

struct Refused : std::runtime_error {
    Refused() : std::runtime_error("refused") {}
};

}  // namespace

TYPED_TEST(WriteGroupTest, CommittedGroupIsReadInsideAndKept) {
    int result = Prefs::Batch([this] {
        this->Writes();
        // Reads inside the group see its writes, nested groups included.
        this->ExpectWritten(*this->store);
        Prefs::Batch([] { Prefs::Get().SetInt("coins_", Prefs::Get().GetInt("coins_") + 1); });
        EXPECT_EQ(this->store->Keys(), (std::vector<std::string>{"Incubator1_timer", "coins_", "sentEgg"}));
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(this->store->InGroup());
    KeyValueStore& reopened = this->Reopen();
    EXPECT_EQ(reopened.GetInt("coins_"), 12);
    EXPECT_EQ(reopened.GetFloat("Incubator1_timer"), 42.5f);
    EXPECT_EQ(reopened.GetString("sentEgg"), "egg");
    EXPECT_FALSE(reopened.HasKey("Date"));
    // Single writes after a group are durable at once again.
    reopened.SetInt("coins_", 20);
    EXPECT_EQ(this->Reopen().GetInt("coins_"), 20);
}

TYPED_TEST(WriteGroupTest, EndingAGroupThatWasNeverBegunIsRefused) {
    EXPECT_THROW(this->store->EndGroup(true), std::logic_error);
    EXPECT_FALSE(this->store->InGroup());
}

TYPED_TEST(PersistentWriteGroupTest, GroupLeftByAnExceptionIsRolledBack) {
    EXPECT_THROW(Prefs::Batch([this] {
                     this->Writes();
                     throw Refused();
                 }),
                 Refused);
    // Memory as well as the stored data: the rest of the session reads the old values.
    this->ExpectUntouched(*this->store);
    this->ExpectUntouched(this->Reopen());
}

// An inner group joins the outer one: its writes are durable only with the outer commit. One
// ended without committing takes back its own writes alone (a component whose action failed
// inside a frame does not take the rest of the frame's writes with it).
TYPED_TEST(PersistentWriteGroupTest, InnerGroupsJoinTheOuterOne) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        bool innerKept;
        bool outerKept;
    };
    const Case cases[] = {
        {"both commit", true, true, true, true},
        {"inner committed, outer rolled back", true, false, false, false},
        {"inner rolled back, outer commits", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Prefs::Transaction outer;
            this->store->SetString("judgedEgg", "egg");
            {
                Prefs::Transaction inner;
                this->Writes();
                if (c.innerCommits)
                    inner.Commit();
            }
            EXPECT_TRUE(this->store->InGroup());
            // Reads inside the outer group see what is left of it.
            if (c.innerCommits)
                this->ExpectWritten(*this->store);
            else
                EXPECT_EQ(this->store->GetInt("coins_"), 10);
            EXPECT_EQ(this->store->GetString("judgedEgg"), "egg");
            if (c.outerCommits)
                outer.Commit();
        }
        EXPECT_FALSE(this->store->InGroup());
        KeyValueStore& reopened = this->Reopen();
        EXPECT_EQ(reopened.GetString("judgedEgg"), c.outerKept ? "egg" : "");
        if (c.innerKept) {
            this->ExpectWritten(reopened);
        } else {
            EXPECT_EQ(reopened.GetInt("coins_"), 10);
            EXPECT_EQ(reopened.GetString("Date"), "before");
        }
        // Back to the starting contents for the next case.
        reopened.SetInt("coins_", 10);
        reopened.SetString("Date", "before");
        reopened.DeleteKey("Incubator1_timer");
        reopened.DeleteKey("sentEgg");
        reopened.DeleteKey("judgedEgg");
    }
}

TEST(BrowserWriteGroup, StorageIsWrittenOnceAtTheEndAndARefusalKeepsTheGroupForTheNextCommit) {
    auto data = std::make_shared<FakeStorageData>();
    BrowserStore store(std::make_unique<FakeStorage>(data), "pelotrix/");
    store.SetInt("coins_", 10);
    const auto before = data->entries;
    const int writesBefore = data->writes;

    store.BeginGroup();
    for (int i = 0; i < 3; ++i)
        store.SetInt("coins_", 11 + i);  // the same key thrice: written once
    store.SetString("sentEgg", "egg");
    EXPECT_EQ(data->entries, before);  // a page closed now keeps nothing of the group
    data->refuseWrites = true;
    try {
        store.EndGroup(true);
        ADD_FAILURE() << "a refused group was reported as committed";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("refused to save key"), std::string::npos) << e.what();
    }
    EXPECT_EQ(data->entries, before);
    EXPECT_EQ(store.GetInt("coins_"), 13);
    EXPECT_EQ(store.GetString("sentEgg"), "egg");

    // The next group takes the refused one's writes with its own.
    data->refuseWrites = false;
    store.BeginGroup();
    store.SetInt("Level", 2);
    store.EndGroup(true);
    EXPECT_EQ(data->writes, writesBefore + 4);  // the record and three entries
    EXPECT_EQ(data->entries.at("pelotrix/coins_"), "i:13");
    EXPECT_EQ(data->entries.at("pelotrix/sentEgg"), "s:egg");
    EXPECT_EQ(data->entries.at("pelotrix/Level"), "i:2");
    EXPECT_FALSE(data->entries.count("pelotrix/~frame"));
    EXPECT_TRUE(store.UnsavedReason().empty());
}

// A child process opens a group, writes into it and reports that it did; the parent kills it
// with SIGKILL there, or after the child committed. The next open finds all of the group's
// writes or none of them, and everything written before the group.
TEST(SqliteWriteGroup, ProcessKilledInsideAGroupKeepsNoneOfItsWrites) {
    constexpr int kWrites = 200;
    for (bool commitBeforeKill : {false, true}) {
        SCOPED_TRACE(commitBeforeKill ? "killed after the commit" : "killed inside the group");
        TempFolder temp;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            char byte = 0;
            try {
                SqliteStore store(temp.Path());
                store.SetInt("before", 1);
                store.BeginGroup();
                store.SetInt("before", 2);
                for (int i = 0; i < kWrites; ++i)
                    store.SetString("DNA_" + std::to_string(i), std::string(100, 'A'));
                if (commitBeforeKill)
                    store.EndGroup(true);
                byte = 1;
            } catch (...) {
            }
            (void)!write(ready[1], &byte, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_EQ(byte, 1) << "the child's writes failed";

        SqliteStore store(temp.Path());
        EXPECT_EQ(store.GetInt("before"), commitBeforeKill ? 2 : 1);
        EXPECT_EQ(store.Keys().size(), commitBeforeKill ? kWrites + 1u : 1u);
        // The store takes single writes and new groups after the replayed log.
        Prefs::Bind(&store);
        Prefs::Batch([] { Prefs::Get().SetInt("after", 3); });
        Prefs::Bind(nullptr);
        EXPECT_EQ(store.GetInt("after"), 3);
    }
}

// A child process whose files may not grow past a limit (a full disk) writes a group larger
// than the limit: a write or the commit fails with StoreError, later writes of the group are
// refused, the commit is not reported as done, and the next open finds none of the group.
TEST(SqliteWriteGroup, GroupThatCannotBeWrittenIsRolledBackAndReported) {
    TempFolder temp;
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        // Bits: 1 a write failed, 4 a later write was refused, 32 the commit failed, 2 the
        // commit returned as if done, 8 the group stayed open, 16 the store could not open.
        char outcome = 0;
        try {
            signal(SIGXFSZ, SIG_IGN);
            SqliteStore store(temp.Path());
            store.SetInt("before", 1);
            rlimit limit{256 * 1024, 256 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
            store.BeginGroup();
            try {
                for (int i = 0; i < 100; ++i)
                    store.SetString("big" + std::to_string(i), std::string(64 * 1024, 'x'));
            } catch (const StoreError&) {
                outcome |= 1;
                try {
                    store.SetInt("after", 2);
                } catch (const StoreError&) {
                    outcome |= 4;  // refused as it should be
                }
            }
            try {
                store.EndGroup(true);
                outcome |= 2;
            } catch (const StoreError&) {
                outcome |= 32;
            }
            if (store.InGroup())
                outcome |= 8;
        } catch (...) {
            outcome = 16;
        }
        (void)!write(report[1], &outcome, 1);
        _exit(0);
    }
    close(report[1]);
    char outcome = 0;
    ASSERT_EQ(read(report[0], &outcome, 1), 1);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(outcome & (1 | 32)) << "no failure reported";
    if (outcome & 1) {
        EXPECT_TRUE(outcome & 4) << "a write after the failed one was taken into the rolled-back group";
    }
    EXPECT_FALSE(outcome & 2) << "a group that could not be written was reported as committed";
    EXPECT_FALSE(outcome & 8) << "the group is still open";
    EXPECT_FALSE(outcome & 16) << "the store could not be opened";

    SqliteStore store(temp.Path());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"before"});
    EXPECT_EQ(store.GetInt("before"), 1);
}

TEST(SqliteWriteGroup, ReadOnlyStoreGroupsNothingAndStillRefusesWrites) {
    TempFolder temp;
    SqliteStore(temp.Path()).SetInt("coins_", 5);
    SqliteStore store(temp.Path(), SqliteStore::Access::ReadOnly);
    store.BeginGroup();
    EXPECT_EQ(store.GetInt("coins_"), 5);
    EXPECT_THROW(store.SetInt("coins_", 6), StoreError);
    store.EndGroup(true);
    EXPECT_EQ(store.GetInt("coins_"), 5);
}
