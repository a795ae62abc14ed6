/*
 * Checks where the idle timer lives and how the time away shortens a restored countdown. The
 * fixture runs the game's own scenes on a fake store and a manual clock, so the gap between the
 * stored "Date" and now is exact. The store has to be filled before location 2 loads, because the
 * incubators restore from it as they open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "foundation/AFKTimer.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/Incubator.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {
namespace {

// The idle time is the time away from the incubators: only their location carries the idle
// timer, and it measures before the incubators restore their countdowns from it.
class IdleTimerPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto manual = std::make_unique<ManualClock>();
        // Set before the move, since the engine owns the clock afterwards.
        manual->SetNow(*ParseLocalDateTime("2026-03-14 12:00:00"));
        engine = std::make_unique<Engine>(std::move(manual));
        RegisterScenes(*engine);
    }
    void TearDown() override { engine.reset(); }

    Testing::FakeStore store;
    std::unique_ptr<Engine> engine;
};

TEST_F(IdleTimerPlacementTest, OnlyTheIncubatorLocationCarriesTheIdleTimer) {
    // Location 2 comes last so that its objects are still loaded for the order check below.
    for (int index : {1, 3, 4, 5, 2}) {
        engine->LoadSceneNow(index);
        engine->RunFrame();
        size_t timers = engine->scene().FindObjectsOfType<AFKTimer>(true).size();
        EXPECT_EQ(timers, index == 2 ? 1u : 0u) << index;
    }
    // An empty prefix matches every name, which gives the scene's whole object list in order.
    std::vector<GameObject*> objects = engine->scene().FindByPrefix("");
    auto at = [&](const std::string& name) {
        return std::find_if(objects.begin(), objects.end(), [&](GameObject* o) { return o->name == name; });
    };
    ASSERT_NE(at("AFKTimer"), objects.end());
    ASSERT_NE(at("Incubator1"), objects.end());
    EXPECT_LT(at("AFKTimer"), at("Incubator1"));
}

// With a date 100 s back, 500 - 100 - 1 leaves 399; an absent or unreadable date takes nothing off
// and leaves 499.
TEST_F(IdleTimerPlacementTest, TheRestoredCountdownIsShortenedByTheTimeSinceTheStoredMoment) {
    struct Case {
        const char* date;  // null: no "Date" stored
        float remaining;
    };
    // 500 s stored; the restart takes its first second.
    for (Case c : {Case{"03/14/2026 11:58:20", 500 - 100 - 1}, Case{nullptr, 499}, Case{"not a date", 499}}) {
        // Empties the store, so a "Date" from the previous case cannot reach one that wants none.
        store.Replace({});
        store.SetString("Incubator1_egg",
                        Utils::EncodeStored(std::make_shared<DNAMain::Egg>(
                            DNAMain::EggType::OwlEgg, DNAMain::Rare::Rare,
                            std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Atom, Stars::One))));
        store.SetString("Incubator1_timer", Utils::EncodeBoxed(500.0f));
        if (c.date != nullptr)
            store.SetString("Date", c.date);
        engine->LoadSceneNow(2);
        engine->RunFrame();
        auto* incubator = GameObject::Find("Incubator1")->GetComponent<Incubator::Incubator>();
        EXPECT_FLOAT_EQ(incubator->timer()->RemainingSeconds(), c.remaining) << (c.date ? c.date : "absent");
        // Leaves the incubators so that the next case opens them afresh.
        engine->LoadSceneNow(1);
        engine->RunFrame();
    }
}

}  // namespace
}  // namespace Pelotrix::Content
