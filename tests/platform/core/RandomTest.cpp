/*
 * Checks seeded random draws: repeatable sequences, the bounds of integer and float ranges, and
 * the even filling of the unit circle and sphere. The generator is shared state, so each test sets
 * a seed before it draws.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace Pelotrix {
namespace {

// Mixes integer, float and circle draws in turn. These values convert to double exactly, so two
// lists can be compared for equality.
std::vector<double> Draws(uint64_t seed) {
    Random::Seed(seed);
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-5.0f, 5.0f));
        Vector2 p = Random::InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    Random::Seed(43);
    EXPECT_EQ(Random::CurrentSeed(), 43u);

    Random::Seed(7);
    std::mt19937_64 first = Random::MakeGenerator();
    // Setting the seed again makes the next derived generator equal to the first; the one after it
    // differs.
    Random::Seed(7);
    std::mt19937_64 again = Random::MakeGenerator();
    std::mt19937_64 next = Random::MakeGenerator();
    uint64_t fromFirst = first();
    EXPECT_EQ(fromFirst, again());
    EXPECT_NE(fromFirst, next()) << "each derived generator is a stream of its own";
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBound) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i)
        seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(2);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(4.0f, 8.0f);
        ASSERT_GE(v, 4.0f);
        ASSERT_LE(v, 8.0f);
        float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // Between two neighbouring floats both ends must come up.
    const float low = 1.0f;
    // No float lies between the two, so a draw can only be one of the ends.
    const float high = std::nextafter(low, 2.0f);
    std::set<float> ends;
    for (int i = 0; i < 200; ++i)
        ends.insert(Random::Range(low, high));
    EXPECT_EQ(ends, (std::set<float>{low, high}));
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, PointsInsideTheUnitCircleAndSphereFillThemUpToLengthOne) {
    Random::Seed(3);
    int outerCircle = 0, outerSphere = 0;
    std::set<int> quadrants;
    for (int i = 0; i < 5000; ++i) {
        Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
        outerCircle += p.Magnitude() > 0.9f;
        // Codes the quadrant as 0 to 3: x = -0.5, y = 0.5 gives 0 + 2 = 2.
        quadrants.insert((p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0));
        Vector3 q = Random::InsideUnitSphere();
        ASSERT_LE(q.Magnitude(), 1.0f + 1e-6f);
        outerSphere += q.Magnitude() > 0.9f;
    }
    // Uniform over the area (volume): about 19% (27%) of the points lie beyond radius 0.9.
    EXPECT_NEAR(outerCircle / 5000.0, 0.19, 0.03);
    // 1 - 0.9^2 = 0.19 for the circle and 1 - 0.9^3 = 0.271 for the sphere; a radius drawn evenly
    // would give 0.1 for both.
    EXPECT_NEAR(outerSphere / 5000.0, 0.271, 0.03);
    EXPECT_EQ(quadrants.size(), 4u);
}

}  // namespace
}  // namespace Pelotrix
