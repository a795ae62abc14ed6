/*
 * Checks that shuffling keeps all items, works on different indexable containers and favours no
 * order. Seeded generators make the draw count and the distribution repeatable, while the overload
 * without a generator is checked only for results that hold whatever it draws.
 */
#include "foundation/ListShuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Pelotrix {
namespace {

// A generator that counts how often it is drawn from.
struct CountingGenerator {
    using result_type = std::mt19937_64::result_type;
    // min and max are passed on from the wrapped engine, because the standard distributions need
    // them to scale a draw.
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    // Each call counts as one draw, so a count of zero proves that the generator was never
    // touched.
    result_type operator()() {
        ++draws;
        return engine();
    }
    std::mt19937_64 engine{99};
    int draws = 0;
};

TEST(ListShuffleTest, ListsOfNoneOrOneItemStayAsTheyAreAndDrawNothing) {
    CountingGenerator generator;
    std::vector<int> empty;
    ListShuffle::Shuffle(empty, generator);
    std::vector<int> single{7};
    ListShuffle::Shuffle(single, generator);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{7});
    EXPECT_EQ(generator.draws, 0);

    ListShuffle::Shuffle(empty);
    ListShuffle::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{7});
}

TEST(ListShuffleTest, ShufflingKeepsTheItemsOfAnyIndexableList) {
    std::vector<std::string> words{"a", "b", "c", "d", "e", "f", "g", "h"};
    std::deque<int> numbers{1, 2, 3, 4, 5, 6};
    std::array<char, 5> letters{'v', 'w', 'x', 'y', 'z'};
    ListShuffle::Shuffle(words);
    ListShuffle::Shuffle(numbers);
    ListShuffle::Shuffle(letters);
    // Sorting undoes whatever order came out, so the comparisons below fail only if an item was
    // lost, doubled or changed.
    std::sort(words.begin(), words.end());
    std::sort(numbers.begin(), numbers.end());
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
    EXPECT_EQ(numbers, (std::deque<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(letters, (std::array<char, 5>{'v', 'w', 'x', 'y', 'z'}));
}

TEST(ListShuffleTest, EveryOrderOfThreeItemsComesUpAboutEquallyOften) {
    // A draw from the wrong range (say [0, n - 1)) would give only some of the six orders.
    std::mt19937_64 generator(2024);
    std::map<std::string, int> seen;
    constexpr int kRounds = 60000;
    for (int i = 0; i < kRounds; ++i) {
        std::string items = "abc";
        ListShuffle::Shuffle(items, generator);
        ++seen[items];
    }
    // Three items have 3 * 2 * 1 = 6 orders, and each must have come up at least once.
    ASSERT_EQ(seen.size(), 6u);
    // The expected count is 60000 / 6 = 10000 with a tolerance of 60000 / 60 = 1000, so 9000 to
    // 11000 passes.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kRounds / 6, kRounds / 60) << order;
}

}  // namespace
}  // namespace Pelotrix
