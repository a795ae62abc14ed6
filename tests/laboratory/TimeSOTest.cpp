/*
 * Checks how long each rarity takes and how the saved count of eggs changes that. ReturnTime
 * raises "eggCount" by one per call, and while fewer than five were counted before, Epic and
 * Legendary get 1800 seconds.
 */
#include "laboratory/TimeSO.h"

#include <gtest/gtest.h>

#include "foundation/Exceptions.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"

namespace Pelotrix {
namespace {

using DNAMain::Rare;

class TimeSOTest : public ::testing::Test {
protected:
    // All five values differ, and the last two exceed 1800, so a shortened time cannot be mistaken
    // for a configured one.
    TimeSOTest() {
        times.Common.timeInSeconds = 60;
        times.Uncommon.timeInSeconds = 120;
        times.Rare.timeInSeconds = 600;
        times.Epic.timeInSeconds = 7200;
        times.Legendary.timeInSeconds = 14400;
    }
    int32_t Count() { return Utils::DecodeStored<int32_t>(store.GetString("eggCount"), "eggCount"); }

    Testing::FakeStore store;
    TimeSO times;
};

TEST_F(TimeSOTest, TheFirstFiveTimesGiveEpicAndLegendaryThirtyMinutes) {
    // Eggs of any rarity count towards the five.
    const Rare sequence[] = {Rare::Common, Rare::Epic, Rare::Legendary, Rare::Uncommon, Rare::Epic, Rare::Epic,
                             Rare::Legendary, Rare::Rare};
    // The fifth call, an Epic, still gets 1800; the sixth, also an Epic, gets its own 7200. Common
    // and Uncommon keep 60 and 120 even among the first five.
    const float expected[] = {60, 1800, 1800, 120, 1800, 7200, 14400, 600};
    for (size_t i = 0; i < std::size(sequence); ++i) {
        EXPECT_FLOAT_EQ(times.ReturnTime(sequence[i]), expected[i]) << i;
        EXPECT_EQ(Count(), static_cast<int32_t>(i + 1));
    }
}

TEST_F(TimeSOTest, TheCountIsReadFromTheStoreEachTime) {
    // With five already counted, the next egg is the sixth and gets the full time.
    store.SetString("eggCount", Utils::EncodeBoxed(int32_t{5}));
    EXPECT_FLOAT_EQ(times.ReturnTime(Rare::Epic), 7200);
    EXPECT_EQ(Count(), 6);
}

TEST_F(TimeSOTest, ARarityOutsideTheEnumerationIsRejected) {
    try {
        times.ReturnTime(static_cast<Rare>(9));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "rare");
    }
}

}  // namespace
}  // namespace Pelotrix
