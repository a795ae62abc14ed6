#include "foundation/AFKTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

using namespace std::chrono;

class AFKTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        clock->SetNow(*ParseLocalDateTime("2026-03-14 12:00:00"));
        engine = std::make_unique<Engine>(std::move(manual));
        Debug::TakeLines();
    }
    AFKTimer& CreateTimer() { return GameObject::Create("AFKTimer").AddComponent<AFKTimer>(); }

    Testing::FakeStore store;
    ManualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(AFKTimerTest, CreationMeasuresFromTheStoredMoment) {
    struct Case {
        const char* stored;
        int32_t seconds;
    };
    const Case cases[] = {
        {"2026-03-14 11:58:30", 90},
        {"2026-03-13 12:00:00", 86400},
        {"2026-03-14 12:00:00", 0},
        {"2026-03-14 12:05:00", -300},  // clock set back: passed on unchanged
    };
    for (const Case& c : cases) {
        store.SetString("Date", c.stored);
        AFKTimer& timer = CreateTimer();
        EXPECT_EQ(timer.SecondsAFK(), c.seconds) << c.stored;
        EXPECT_EQ(AFKTimer::instance(), &timer);
    }
}

TEST_F(AFKTimerTest, LosingFocusFor90SecondsYields90) {
    AFKTimer& timer = CreateTimer();
    engine->Focus(false);
    EXPECT_EQ(store.GetString("Date"), "2026-03-14 12:00:00");
    clock->SkipWallSeconds(90);
    engine->Focus(true);
    EXPECT_EQ(timer.SecondsAFK(), 90);
}

TEST_F(AFKTimerTest, LogsTheMeasurement) {
    store.SetString("Date", "2026-03-14 11:59:00");
    CreateTimer();
    auto lines = Debug::TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Seconds: 60"), lines.end());
}

TEST_F(AFKTimerTest, AnAbsentOrUnreadableMomentKeepsThePreviousValue) {
    AFKTimer& timer = CreateTimer();  // first start: no "Date" yet
    EXPECT_EQ(timer.SecondsAFK(), 0);
    EXPECT_FALSE(store.HasKey("Date"));

    store.SetString("Date", "2026-03-14 11:59:20");
    timer.AFKSeconds();
    ASSERT_EQ(timer.SecondsAFK(), 40);
    for (const char* bad :
         {"", "yesterday", "2026-02-30 10:00:00", "2026-03-14 25:00:00", "14.03.2026 11:00:00"}) {
        store.SetString("Date", bad);
        timer.AFKSeconds();
        EXPECT_EQ(timer.SecondsAFK(), 40) << '"' << bad << '"';
    }
    store.SetInt("Date", 5);  // a key of another kind reads as the empty string
    timer.AFKSeconds();
    EXPECT_EQ(timer.SecondsAFK(), 40);
}

TEST_F(AFKTimerTest, LeavingTheSceneStoresTheMoment) {
    AFKTimer& timer = CreateTimer();
    engine->RunFrames(60);  // a second of play
    Object::Destroy(&timer.gameObject());
    engine->RunFrame();
    auto stored = ParseLocalDateTime(store.GetString("Date"));
    ASSERT_TRUE(stored.has_value());
    auto elapsed = duration_cast<seconds>(*stored - *ParseLocalDateTime("2026-03-14 12:00:00")).count();
    EXPECT_EQ(elapsed, 1);
}

TEST_F(AFKTimerTest, QuittingStoresTheMoment) {
    CreateTimer();
    clock->SkipWallSeconds(3600);
    engine->Quit();
    EXPECT_EQ(store.GetString("Date"), "2026-03-14 13:00:00");
}

}  // namespace
}  // namespace Pelotrix
