/*
 * Checks what a keyframe curve returns at given times. A table pairs curves, built by hand or by
 * the helper functions, with one time and the value expected there; further tests walk an ease
 * curve from end to end and add keys out of order. The four numbers of a key are its time, value,
 * incoming slope and outgoing slope.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

namespace Pelotrix {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesKeysSegmentsAndClampsOutside) {
    // Two keys with slopes 4 (out of the first) and 0 (into the second): the Hermite basis gives
    // h10 = s^3 - 2s^2 + s at s = 0.5, i.e. 0.125 * span * 4 = 0.5 above the flat line.
    AnimationCurve tangent{{0, 0, 0, 4}, {1, 0, 0, 0}};
    // The slopes equal those of the straight lines between the keys, so both segments are linear:
    // at 1.25 the value is 1 - 2 * 0.25 = 0.5.
    AnimationCurve threeKeys{{0, 0, 1, 1}, {1, 1, 1, -2}, {2, -1, -2, 0}};
    // Step in place of the outgoing slope holds 1 until time 1, where the next key's 3 takes over.
    AnimationCurve step{{0, 1, 0, Keyframe::Step}, {1, 3, 0, 0}};
    // The smoothstep row is 3s^2 - 2s^3 at s = 0.25: 0.1875 - 0.03125 = 0.15625.
    const CurveCase cases[] = {
        {"no keys is zero", AnimationCurve(), 0.5f, 0},
        {"one key everywhere", AnimationCurve{{2, 7, 0, 0}}, -10, 7},
        {"one key after it", AnimationCurve{{2, 7, 0, 0}}, 10, 7},
        {"at the first key", threeKeys, 0, 0},
        {"at a middle key", threeKeys, 1, 1},
        {"at the last key", threeKeys, 2, -1},
        {"before the first key", threeKeys, -3, 0},
        {"after the last key", threeKeys, 5, -1},
        {"linear segment of matching slopes", threeKeys, 0.5f, 0.5f},
        {"falling segment of matching slopes", threeKeys, 1.25f, 0.5f},
        {"out tangent lifts the segment", tangent, 0.5f, 0.5f},
        {"step holds the earlier value", step, 0.99f, 1},
        {"step reaches the next key at its time", step, 1, 3},
        {"linear helper midway", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
        {"linear helper clamps after its end", AnimationCurve::Linear(0, 0, 2, 4), 3, 4},
        {"ease in-out is a smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out midway", AnimationCurve::EaseInOut(1, 10, 3, 20), 2, 15},
        {"ease in-out clamps before its start", AnimationCurve::EaseInOut(1, 10, 3, 20), 0, 10},
        {"constant helper", AnimationCurve::Constant(0, 1, 0.3f), 0.7f, 0.3f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, EaseInOutStartsAndEndsFlat) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // 3 * 0.0001 - 2 * 0.000001 = 0.000298.
    float nearStart = ease.Evaluate(0.01f);
    float nearEnd = 1 - ease.Evaluate(0.99f);
    EXPECT_GT(nearStart, 0);
    // A linear curve would be at 0.01 there; a flat start is two orders below.
    EXPECT_LT(nearStart, 0.001f);
    EXPECT_NEAR(nearStart, nearEnd, 1e-5f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
        float value = ease.Evaluate(i / 100.0f);
        EXPECT_GE(value, previous) << "at " << i;
        previous = value;
    }
}

TEST(AnimationCurve, KeysAreKeptInTimeOrderAndSameTimeReplaces) {
    AnimationCurve curve;
    // AddKey returns the index at which the key ends up. Time 0 goes in front of time 2, so both
    // calls return 0, and time 1 then lands between them at 1.
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[2].time, 2);
    EXPECT_FLOAT_EQ(curve.endTime(), 2);
    // A key at time 1 exists already: its value is replaced, so the index and the length stay the
    // same.
    EXPECT_EQ(curve.AddKey(1, 15), 1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 15);
}

}  // namespace
}  // namespace Pelotrix
