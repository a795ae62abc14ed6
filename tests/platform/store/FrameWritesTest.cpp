// The frame loop and the play store together: what one frame writes is one commit, reads in
// the frame see its writes, a frame that writes nothing commits nothing, a frame ended by Kill
// keeps none of its writes, and a failed commit is told, kept in memory and retried.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/FrameWrites.h"
#include "platform/store/Prefs.h"
#include "platform/store/TempFolder.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::Probe;

class FrameWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<SqliteStore>(folder.Path());
        Prefs::Bind(store.get());
        engine = std::make_unique<Engine>();
        FrameWrites::Attach(*engine, *store);
        probe = &AddProbe(engine->scene().CreateObject("Buyer"), "buyer", &journal);
        engine->RunFrame();
    }
    void TearDown() override {
        FrameWrites::Detach(*engine);
        engine.reset();
        Prefs::Bind(nullptr);
    }
    // What a later run finds in the file.
    std::unique_ptr<SqliteStore> Reopen() {
        Prefs::Bind(nullptr);
        store.reset();
        return std::make_unique<SqliteStore>(folder.Path());
    }

    TempFolder folder;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<Engine> engine;
    Probe* probe = nullptr;
    Journal journal;
};

// A purchase: the coins, then the strand and its count, in two callbacks of one frame.
void Buy(Probe& probe, int price) {
    probe.actions["Update"] = [price](Probe&) {
        KeyValueStore& s = Prefs::Get();
        s.SetInt("coins_", s.GetInt("coins_", 100) - price);
    };
    probe.actions["LateUpdate"] = [](Probe&) {
        KeyValueStore& s = Prefs::Get();
        int filled = s.GetInt("amountFilled");
        s.SetString("DNA_" + std::to_string(filled), "Atom");
        s.SetInt("amountFilled", filled + 1);
    };
}

TEST_F(FrameWritesTest, AFramesWritesAreOneCommitAndAFrameWithoutWritesNone) {
    const int64_t before = store->Commits();
    Buy(*probe, 40);
    engine->RunFrame();
    EXPECT_EQ(store->Commits(), before + 1);
    probe->actions.clear();
    engine->RunFrames(5);
    EXPECT_EQ(store->Commits(), before + 1);
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("coins_"), 60);
    EXPECT_EQ(reopened->GetString("DNA_0"), "Atom");
    EXPECT_EQ(reopened->GetInt("amountFilled"), 1);
}

TEST_F(FrameWritesTest, AFrameThatWritesOnlyWhatTheFileHoldsCommitsNothing) {
    Buy(*probe, 40);
    engine->RunFrame();
    const int64_t before = store->Commits();
    // The same values again (and a key deleted that is not there): nothing to make durable.
    probe->actions.clear();
    probe->actions["Update"] = [](Probe&) {
        KeyValueStore& s = Prefs::Get();
        s.SetInt("coins_", 60);
        s.SetString("DNA_0", "Atom");
        s.SetInt("amountFilled", 1);
        s.DeleteKey("never_written");
    };
    engine->RunFrames(3);
    EXPECT_EQ(store->Commits(), before);
    EXPECT_FALSE(store->HasPendingWrites());
    // One changed value among them is one commit, and a float's zero keeps its sign.
    probe->actions["Update"] = [](Probe&) {
        KeyValueStore& s = Prefs::Get();
        s.SetInt("coins_", 60);
        s.SetFloat("zero", -0.0f);
    };
    engine->RunFrame();
    EXPECT_EQ(store->Commits(), before + 1);
    probe->actions["Update"] = [](Probe&) { Prefs::Get().SetFloat("zero", 0.0f); };
    engine->RunFrame();
    EXPECT_EQ(store->Commits(), before + 2);
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("coins_"), 60);
    EXPECT_FALSE(std::signbit(reopened->GetFloat("zero")));
}

TEST_F(FrameWritesTest, AFrameEndedByKillKeepsNoneOfItsWrites) {
    Buy(*probe, 40);
    engine->RunFrame();
    Buy(*probe, 25);
    probe->actions["LateUpdate"] = [this](Probe&) {
        Prefs::Get().SetString("DNA_1", "Love");
        engine->Kill();
    };
    engine->RunFrame();
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("coins_"), 60);
    EXPECT_FALSE(reopened->HasKey("DNA_1"));
}

TEST_F(FrameWritesTest, AFailedInnerGroupTakesBackOnlyItsOwnWrites) {
    Buy(*probe, 40);
    probe->actions["LateUpdate"] = [](Probe&) {
        try {
            Prefs::Batch([] {
                Prefs::Get().SetString("DNA_0", "Atom");
                throw std::runtime_error("refused");
            });
        } catch (const std::runtime_error&) {
        }
    };
    engine->RunFrame();
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("coins_"), 60);
    EXPECT_FALSE(reopened->HasKey("DNA_0"));
}

}  // namespace
}  // namespace Pelotrix
