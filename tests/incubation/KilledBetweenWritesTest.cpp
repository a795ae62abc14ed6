#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "IncubationFixture.h"

namespace Pelotrix::Testing {
namespace {

using DNAMain::Rare;
using Incubator::IncubatorStates;

// Runs killed right after the store took one write of a change that writes several keys.
class KilledBetweenWritesTest : public IncubationTest {
public:
    // Runs `action` and ends the run as a process killed right after the first write of `key`
    // on the way; the next run starts at the same moment on the store as it was then.
    void KillAfterWrite(const std::string& key, const std::function<void()>& action) {
        std::optional<FakeStore::Contents> kept;
        store.afterWrite = [&](const std::string& written) {
            if (!kept && written == key)
                kept = store.Snapshot();
        };
        action();
        store.afterWrite = nullptr;
        ASSERT_TRUE(kept) << key << " was never written";
        LocalDateTime killedAt = clock->LocalNow();
        engine->Kill();
        engine.reset();
        store.Replace(std::move(*kept));
        StartEngine();
        clock->SetNow(killedAt);
    }
    int BrokenIncubators() {
        int broken = 0;
        for (int i = 1; i <= 4; ++i)
            broken += Inc(i).State() == IncubatorStates::Broken ? 1 : 0;
        return broken;
    }
};

TEST_F(KilledBetweenWritesTest, TheBrokenCountAgreesWithTheBrokenIncubatorsAfterAKillInACrashOrRepair) {
    struct Case {
        const char* name;
        std::function<void(KilledBetweenWritesTest&)> change;
        const char* key;
    };
    const Case cases[] = {
        {"crash, after the pending count", [](KilledBetweenWritesTest& t) { t.Run(6); }, "amountOfCrashed"},
        {"crash, after the broken count", [](KilledBetweenWritesTest& t) { t.Run(6); },
         "amountOfCrashedIncubator"},
        {"repair, after the broken count", [](KilledBetweenWritesTest& t) { t.Inc(1).FixIncubator(); },
         "amountOfCrashedIncubator"},
        {"repair of a filled one, after the broken count",
         [](KilledBetweenWritesTest& t) { t.Inc(2).FixIncubator(); }, "amountOfCrashedIncubator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        store.Replace({});
        crashInterval = 5;
        StartEngine();
        PlaceEgg(Rare::Rare);  // into Incubator1
        HandOver(Rare::Rare);
        OpenLocation();  // Incubator2
        Run(4.6);        // Incubator1 broken at 5 s
        Run(5);          // Incubator2 at 10 s
        ASSERT_EQ(BrokenIncubators(), 2);
        KillAfterWrite(c.key, [&] { c.change(*this); });
        OpenLocation();
        EXPECT_EQ(Crashes().AmountOfCrashedIncubators(), BrokenIncubators());
        EXPECT_EQ(Crashes().AmountOfCrashes(), 0);
    }
}

// The moment "Date" and the times taken at it go together: a kill in between never pairs a new
// moment with older times, which would give the time since the older save back.
TEST_F(KilledBetweenWritesTest, AKillAfterTheMomentNeverRestoresMoreTimeThanWasLeft) {
    PlaceEgg(Rare::Rare);  // 2000 s
    Run(2);                // the stored time is two seconds old
    float beforeTap = Inc(1).timer()->RemainingSeconds();
    KillAfterWrite("Date", [this] { Tap(1); });
    OpenLocation();
    ASSERT_NE(Inc(1).timer(), nullptr);
    // The tap itself may be lost with the kill, but never more time given back than it took.
    EXPECT_LE(Inc(1).timer()->RemainingSeconds(), beforeTap);
    EXPECT_GE(Inc(1).timer()->RemainingSeconds(), beforeTap - 11);
}

}  // namespace
}  // namespace Pelotrix::Testing
