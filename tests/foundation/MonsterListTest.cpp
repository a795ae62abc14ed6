/*
 * Checks a list of shared monsters that exposes its backing array, capacity and change counter
 * along with its elements. The tests follow these values through additions, removals, rejected
 * calls and a rebuild from stored fields, since each successful change must raise the version by
 * one and a failed one must leave it alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/MonsterList.h"

namespace Pelotrix::DNAMain {
namespace {

// Each call makes a new object, so two monsters of one type have equal fields but are different
// elements to the list.
MonsterPtr MakeMonster(MobType type, Stars stars = Stars::One) {
    return std::make_shared<Monster>(type, DNAType::Atom, stars);
}

TEST(MonsterList, CapacityStartsAtZeroThenFourThenDoubles) {
    MonsterList list;
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.Count(), 0);
    // Growth happens on the first, fifth and ninth addition, each time only when the array is
    // full.
    const int expectedCapacity[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        list.Add(MakeMonster(MobType::Owl));
        EXPECT_EQ(list.Count(), i + 1);
        EXPECT_EQ(list.Capacity(), expectedCapacity[i]) << "after " << i + 1 << " additions";
        EXPECT_EQ(list.Version(), i + 1);
    }
    EXPECT_EQ(list.Items().size(), 16u);
    // Items shows the whole array, including unused slots. With nine elements, index 9 is the
    // first unused slot and must be null.
    EXPECT_EQ(list.Items()[9], nullptr);
}

TEST(MonsterList, RemovalShiftsKeepsCapacityAndCountsAsChange) {
    MonsterList list;
    auto owl = MakeMonster(MobType::Owl), wolf = MakeMonster(MobType::Wolf),
         bomb = MakeMonster(MobType::Bomb);
    for (const auto& m : {owl, wolf, bomb})
        list.Add(m);
    list.Add(nullptr);  // null elements are allowed, as in the generic list
    list.Add(MakeMonster(MobType::Ghost));
    ASSERT_EQ(list.Capacity(), 8);

    EXPECT_TRUE(list.Remove(wolf));
    // Five additions and one removal make six changes.
    EXPECT_EQ(list.Version(), 6);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], owl);
    EXPECT_EQ(list[1], bomb);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list.Items()[4], nullptr);  // the vacated slot no longer holds the monster

    list.RemoveAt(0);
    // Everything moved down after the first call, so index 0 now names the next element, the bomb.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.Version(), 8);
}

TEST(MonsterList, RemoveMatchesIdentityNotEqualFields) {
    MonsterList list;
    auto owl = MakeMonster(MobType::Owl);
    list.Add(owl);
    EXPECT_FALSE(list.Remove(MakeMonster(MobType::Owl)));
    EXPECT_EQ(list.Version(), 1);  // a failed removal is no change
    EXPECT_TRUE(list.Contains(owl));
}

TEST(MonsterList, IndexOutsideTheElementsIsRejected) {
    MonsterList list;
    list.Add(MakeMonster(MobType::Owl));
    for (int index : {-1, 1, 3}) {  // 3 is inside the capacity but past the elements
        try {
            list.RemoveAt(index);
            // Reached only if RemoveAt did not throw.
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
        EXPECT_THROW((void)list[index], ArgumentOutOfRangeException);
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Version(), 1);
}

TEST(MonsterList, RebuiltListKeepsStoredCapacityAndVersion) {
    std::vector<MonsterPtr> items = {MakeMonster(MobType::Owl), MakeMonster(MobType::Wolf), nullptr, nullptr,
                                     nullptr};
    // Two of the five slots are in use. Capacity comes from the number of items passed in, not
    // from the count.
    MonsterList list = MonsterList::FromFields(items, 2, 17);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Capacity(), 5);
    EXPECT_EQ(list.Version(), 17);
    list.Add(MakeMonster(MobType::Bomb));
    list.Add(MakeMonster(MobType::Bomb));
    list.Add(MakeMonster(MobType::Bomb));
    list.Add(MakeMonster(MobType::Bomb));
    // Three additions fill the slots up to five, and the fourth doubles the array to 10. Four
    // changes take the version from 17 to 21.
    EXPECT_EQ(list.Capacity(), 10);  // doubled from the stored capacity
    EXPECT_EQ(list.Version(), 21);

    // A count must lie between 0 and the number of items: 6 is more than the five slots, and -1 is
    // below zero.
    EXPECT_THROW(MonsterList::FromFields(items, 6, 0), std::invalid_argument);
    EXPECT_THROW(MonsterList::FromFields(items, -1, 0), std::invalid_argument);
}

TEST(MonsterList, IteratesOnlyTheElements) {
    MonsterList list;
    list.Add(MakeMonster(MobType::Owl));
    list.Add(MakeMonster(MobType::Wolf));
    std::vector<MobType> seen;
    // The loop has to stop at Count. Two elements sit in an array of four, and going on into a
    // null slot would break the Type call.
    for (const MonsterPtr& m : list)
        seen.push_back(m->Type());
    EXPECT_EQ(seen, (std::vector<MobType>{MobType::Owl, MobType::Wolf}));
}

}  // namespace
}  // namespace Pelotrix::DNAMain
