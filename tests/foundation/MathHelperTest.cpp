/*
 * Checks a pulse curve that climbs from 0 to 1 at x = 0.5 and falls back to 0 at x = 1, first at
 * fixed points and then for symmetry. Points outside 0 to 1 must give 0.
 */
#include "foundation/MathHelper.h"

#include <gtest/gtest.h>

namespace Pelotrix::Utils {
namespace {

struct PulsePoint {
    float x;
    float expected;
};

class PulseCurveTest : public ::testing::TestWithParam<PulsePoint> {};

TEST_P(PulseCurveTest, RisesWithSmoothstepToOneAtTheMiddleAndFallsBackToZero) {
    // For x = 0.125, t is 0.25 and s is 0.1875 - 0.03125 = 0.15625. For x = 0.625 the falling side
    // gives 1 - 0.15625 = 0.84375.
    EXPECT_NEAR(MathHelper::LerpInvParabolaSmooth(GetParam().x), GetParam().expected, 1e-6f) << GetParam().x;
}

// s(t) = 3t^2 - 2t^3 of t = 2x on the way up and 1 - s(2x - 1) on the way down.
INSTANTIATE_TEST_SUITE_P(Points, PulseCurveTest,
                         ::testing::Values(PulsePoint{0.0f, 0.0f}, PulsePoint{0.125f, 0.15625f},
                                           PulsePoint{0.25f, 0.5f}, PulsePoint{0.375f, 0.84375f},
                                           PulsePoint{0.5f, 1.0f}, PulsePoint{0.625f, 0.84375f},
                                           PulsePoint{0.75f, 0.5f}, PulsePoint{0.875f, 0.15625f},
                                           PulsePoint{1.0f, 0.0f}, PulsePoint{-0.5f, 0.0f},
                                           PulsePoint{1.5f, 0.0f}, PulsePoint{10.0f, 0.0f}));

TEST(PulseCurveTest, IsTheSameOnBothSidesOfTheMiddle) {
    for (int i = 0; i <= 100; ++i) {
        // d runs from 0 to 0.5, so the pairs cover the whole curve out to both ends.
        float d = i / 200.0f;
        EXPECT_NEAR(MathHelper::LerpInvParabolaSmooth(0.5f - d), MathHelper::LerpInvParabolaSmooth(0.5f + d),
                    1e-5f)
            << d;
    }
}

}  // namespace
}  // namespace Pelotrix::Utils
