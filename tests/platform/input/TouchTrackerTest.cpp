/*
 * Feeds scripted touch sequences to a TouchTracker and compares the pointer events that come out.
 * Each case gets a fresh tracker. Touch returns at most one event per step, and a step that yields
 * nothing leaves no gap, so events are compared by their order and not by step. The finger that
 * presses first owns the pointer until its own End or Cancel, and whatever other fingers do
 * meanwhile is dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/TouchTracker.h"

using namespace Pelotrix;

namespace {

struct Step {
    TouchPhase phase;
    int touchId;
    Vector2 point;
};

struct Expected {
    InputEventType type;
    Vector2 point;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Expected> events;
    // What down() must report once the steps have run; true where the owning finger is still held.
    bool downAfter;
};

}  // namespace

TEST(TouchTracker, FirstFingerDrivesThePointer) {
    using enum TouchPhase;
    using T = InputEventType;
    const Case cases[] = {
        {"tap",
         {{Start, 3, {10, 20}}, {End, 3, {11, 21}}},
         {{T::PointerDown, {10, 20}}, {T::PointerUp, {11, 21}}},
         false},
        {"drag",
         {{Start, 1, {0, 0}}, {Move, 1, {5, 5}}, {Move, 1, {9, 2}}, {End, 1, {9, 2}}},
         {{T::PointerDown, {0, 0}},
          {T::PointerMove, {5, 5}},
          {T::PointerMove, {9, 2}},
          {T::PointerUp, {9, 2}}},
         false},
        {"second finger ignored while the first is down",
         {{Start, 1, {1, 1}},
          {Start, 2, {50, 50}},
          {Move, 2, {60, 60}},
          {End, 2, {60, 60}},
          {Move, 1, {2, 2}}},
         {{T::PointerDown, {1, 1}}, {T::PointerMove, {2, 2}}},
         true},
        {"a finger that was ignored does not lift the pointer",
         {{Start, 1, {1, 1}}, {Start, 2, {5, 5}}, {Cancel, 2, {5, 5}}},
         {{T::PointerDown, {1, 1}}},
         true},
        {"cancel lets go",
         {{Start, 4, {7, 8}}, {Cancel, 4, {7, 9}}},
         {{T::PointerDown, {7, 8}}, {T::PointerUp, {7, 9}}},
         false},
        {"next touch after a lift presses again",
         {{Start, 1, {1, 1}}, {End, 1, {1, 1}}, {Start, 2, {30, 40}}},
         {{T::PointerDown, {1, 1}}, {T::PointerUp, {1, 1}}, {T::PointerDown, {30, 40}}},
         true},
        {"moves and lifts with no touch down", {{Move, 1, {3, 3}}, {End, 1, {3, 3}}}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TouchTracker tracker;
        std::vector<InputEvent> events;
        for (const auto& step : c.steps)
            if (auto event = tracker.Touch(step.phase, step.touchId, step.point))
                events.push_back(*event);
        // An assert, because the loop below uses the index into events for c.events as well.
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, c.events[i].type) << i;
            EXPECT_EQ(events[i].position.x, c.events[i].point.x) << i;
            EXPECT_EQ(events[i].position.y, c.events[i].point.y) << i;
            // The pointer id stays 0 whatever the touch id was, such as 3 in the tap case.
            EXPECT_EQ(events[i].pointerId, 0) << i;
        }
        EXPECT_EQ(tracker.down(), c.downAfter);
    }
}
