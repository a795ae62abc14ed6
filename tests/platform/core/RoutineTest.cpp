/*
 * Checks two kinds of coroutine: routines, which belong to a component and resume within a frame,
 * and wall-clock tasks, which belong to whoever holds the task object and resume between frames.
 * Both run at once up to their first wait; a test then runs frames and compares the frame numbers
 * in which they resumed. The expected numbers rest on sixty frames a second. The routine fixture
 * has already run one frame when a test begins, while the task fixture starts at frame zero.
 * Several tests also check that nothing is left waiting.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/Routine.h"
#include "platform/core/WallTask.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::LogLinesWith;
using Testing::Probe;

// The frames each step resumed in.
Routine Stepper(std::vector<int>& frames, std::function<Routine()> step, int times) {
    // Writes through a reference, so the vector must outlive the routine. The step is a function
    // and not a routine, because each pass needs a new one to wait for.
    for (int i = 0; i < times; ++i) {
        co_await step();
        frames.push_back(Time::frameCount());
    }
}

// Wraps a single wait, so that waits of different kinds fit the one function type that Stepper
// takes.
Routine OneFrame() {
    co_await NextFrame();
}
Routine Seconds(float s) {
    co_await WaitSeconds(s);
}
Routine RealSeconds(float s) {
    co_await WaitSecondsRealtime(s);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        object = &engine.scene().CreateObject("Runner");
        owner = &AddProbe(*object, "owner", &journal);
        // Gets Awake, OnEnable and Start out of the way and makes 1 the frame in which the tests
        // start their routines.
        engine.RunFrame();
        journal.clear();
    }

    Engine engine;
    Journal journal;
    GameObject* object = nullptr;
    Probe* owner = nullptr;
};

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAfterUpdate) {
    owner->recordFrames = true;
    auto body = [](Journal& j) -> Routine {
        j.push_back("routine.first");
        co_await NextFrame();
        j.push_back("routine.second");
        co_await NextFrame();
        j.push_back("routine.third");
    };
    RoutineHandle handle = owner->StartRoutine(body(journal));
    EXPECT_EQ(journal, (Journal{"routine.first"})) << "a started routine runs at once up to its first wait";
    EXPECT_TRUE(owner->IsRoutineRunning(handle));
    engine.RunFrame();
    engine.RunFrame();
    // The list also pins the other side: the resumed part runs before LateUpdate of the same
    // frame.
    EXPECT_EQ(journal, (Journal{"routine.first", "owner.Update", "routine.second", "owner.LateUpdate",
                                "owner.Update", "routine.third", "owner.LateUpdate"}));
    EXPECT_FALSE(owner->IsRoutineRunning(handle));
}

struct TimedWait {
    const char* what;
    float scale;
    std::function<Routine()> step;
    std::vector<int> frames;  // frames the first two waits end in, started at frame 1
};

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedWait> {};

TEST_P(TimedWaitTest, WaitEndsInTheFirstFrameThatReachesItsTime) {
    const TimedWait& c = GetParam();
    Time::SetTimeScale(c.scale);
    std::vector<int> frames;
    // Two waits in a row show that the second is counted from the frame in which the first ended.
    owner->StartRoutine(Stepper(frames, c.step, 2));
    // Ten seconds are 600 frames and the longest case needs 241, so an empty list means that the
    // wait did not end, not that the run was too short.
    engine.RunFor(10.0);
    EXPECT_EQ(frames, c.frames) << c.what;
}

// Each frame adds 1/60 s times the scale to game time. At half speed a second takes 120 frames, so
// from frame 1 the waits end in 121 and 241; at double speed 30 frames give 31 and 61. A tenth of
// a second is six frames, giving 7 and 13. The real-time waits ignore the scale and give 61 and
// 121 throughout.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimedWaitTest,
    ::testing::Values(
        TimedWait{"one frame", 1.0f, OneFrame, {2, 3}},
        TimedWait{"one frame, time stopped", 0.0f, OneFrame, {2, 3}},
        TimedWait{"a second", 1.0f, [] { return Seconds(1.0f); }, {61, 121}},
        TimedWait{"a second at half speed", 0.5f, [] { return Seconds(1.0f); }, {121, 241}},
        TimedWait{"a second at double speed", 2.0f, [] { return Seconds(1.0f); }, {31, 61}},
        TimedWait{"a second with time stopped", 0.0f, [] { return Seconds(1.0f); }, {}},
        TimedWait{"no time still waits a frame", 1.0f, [] { return Seconds(0.0f); }, {2, 3}},
        TimedWait{"a tenth of a second", 1.0f, [] { return Seconds(0.1f); }, {7, 13}},
        TimedWait{"a real second", 1.0f, [] { return RealSeconds(1.0f); }, {61, 121}},
        TimedWait{"a real second at half speed", 0.5f, [] { return RealSeconds(1.0f); }, {61, 121}},
        TimedWait{"a real second with time stopped", 0.0f, [] { return RealSeconds(1.0f); }, {61, 121}}),
    [](const ::testing::TestParamInfo<TimedWait>& param) {
        // Test names may not hold spaces or commas, so only letters and digits are kept: "a real
        // second" becomes "arealsecond". The descriptions must still differ after that. The cast
        // is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = param.param.what; *p != 0; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST_F(RoutineTest, PredicateWaitsAreCheckedFromTheNextFrameOn) {
    bool open = true;  // already true when the wait begins: still one frame
    int untilFrame = 0;
    int whileFrame = 0;
    // A coroutine lambda reaches its captures through the lambda object, which must therefore stay
    // alive while the routine runs. Hence it is a named local and not a temporary.
    auto until = [&]() -> Routine {
        co_await WaitUntil([&] { return open; });
        untilFrame = Time::frameCount();
    };
    owner->StartRoutine(until());
    engine.RunFrame();
    EXPECT_EQ(untilFrame, 2);

    int counter = 0;
    auto whileLow = [&]() -> Routine {
        // The predicate counts its own checks. The wait begins in frame 2 and is checked in frames
        // 3 to 7, which takes the counter from 1 to 5; 5 < 5 is false, so it ends in frame 7.
        co_await WaitWhile([&] { return ++counter < 5; });
        whileFrame = Time::frameCount();
    };
    owner->StartRoutine(whileLow());
    engine.RunFrames(10);
    EXPECT_EQ(counter, 5) << "checked once per frame and no more after it ended";
    EXPECT_EQ(whileFrame, 7);
}

// How the owner stops being active and enabled.
struct Stopper {
    const char* what;
    std::function<void(Probe&)> stop;
};

class StoppedOwnerTest : public RoutineTest, public ::testing::WithParamInterface<Stopper> {};

TEST_P(StoppedOwnerTest, RoutinesEndForGoodWhenTheirComponentStops) {
    int steps = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    RoutineHandle handle = owner->StartRoutine(forever());
    engine.RunFrames(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    // Some cases destroy the owner, so it is reached through a handle after the stop.
    Ref<Probe> ref(owner);
    GetParam().stop(*owner);
    engine.RunFrames(3);
    // This holds for the queued destroys as well: the routine does not resume even in the frame at
    // whose end its owner goes.
    EXPECT_EQ(steps, 3) << GetParam().what;
    if (Probe* alive = ref.Get()) {
        EXPECT_FALSE(alive->IsRoutineRunning(handle));
        // The cases differ in which switch they turned off, so both are turned on.
        alive->SetEnabled(true);
        alive->gameObject().SetActive(true);
        engine.RunFrames(3);
        EXPECT_EQ(steps, 3) << "coming back does not revive a stopped routine";
    }
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, StoppedOwnerTest,
    ::testing::Values(Stopper{"component disabled", [](Probe& p) { p.SetEnabled(false); }},
                      Stopper{"object deactivated", [](Probe& p) { p.gameObject().SetActive(false); }},
                      Stopper{"component destroyed", [](Probe& p) { Object::Destroy(&p); }},
                      Stopper{"object destroyed", [](Probe& p) { Object::Destroy(&p.gameObject()); }},
                      Stopper{"destroyed at once",
                              [](Probe& p) { Object::DestroyImmediate(&p.gameObject()); }},
                      Stopper{"disabled from inside a routine",
                              [](Probe& p) {
                                  // This lambda is gone when the stop function returns, so it
                                  // captures nothing and takes the probe as a parameter, which the
                                  // coroutine keeps.
                                  auto disable = [](Probe& self) -> Routine {
                                      // Ends the routines of the component, this one included. The
                                      // step in progress still runs on to its next wait and stops
                                      // there.
                                      self.SetEnabled(false);
                                      co_await NextFrame();
                                      ADD_FAILURE() << "a routine that disabled its owner went on";
                                  };
                                  p.StartRoutine(disable(p));
                              }}),
    [](const ::testing::TestParamInfo<Stopper>& param) {
        std::string name;
        for (const char* p = param.param.what; *p != 0; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST_F(RoutineTest, StopRoutineEndsOneAndStopAllRoutinesEndsTheRest) {
    std::vector<int> a, b, c;
    // A hundred steps are far more than the frames run here, so a list that stops growing means
    // that its routine was stopped.
    RoutineHandle ha = owner->StartRoutine(Stepper(a, OneFrame, 100));
    RoutineHandle hb = owner->StartRoutine(Stepper(b, OneFrame, 100));
    RoutineHandle hc = owner->StartRoutine(Stepper(c, OneFrame, 100));
    engine.RunFrame();
    owner->StopRoutine(hb);
    owner->StopRoutine(hb);  // twice is harmless
    engine.RunFrames(2);
    // One entry for each of the three frames, while the second routine was stopped after the
    // first.
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_FALSE(owner->IsRoutineRunning(hb));
    EXPECT_TRUE(owner->IsRoutineRunning(ha));

    // Another component cannot stop this one's routine with its handle.
    Probe& stranger = AddProbe(engine.scene().CreateObject("Stranger"), "stranger", nullptr);
    stranger.StopRoutine(ha);
    EXPECT_TRUE(owner->IsRoutineRunning(ha));

    owner->StopAllRoutines();
    engine.RunFrames(2);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(c.size(), 3u);
    EXPECT_FALSE(owner->IsRoutineRunning(hc));
    EXPECT_TRUE(owner->isActiveAndEnabled()) << "stopping routines leaves the component as it was";
}

TEST_F(RoutineTest, ARoutineOfAComponentThatIsNotActiveAndEnabledIsDroppedWithAnError) {
    struct Case {
        const char* what;
        std::function<Probe&()> make;
    };
    std::vector<Case> cases{
        {"disabled component",
         [&]() -> Probe& {
             Probe& p = AddProbe(engine.scene().CreateObject("Disabled"), "disabled", nullptr);
             p.SetEnabled(false);
             return p;
         }},
        {"inactive object",
         [&]() -> Probe& {
             GameObject& o = engine.scene().CreateObject("Inactive");
             o.SetActive(false);
             return AddProbe(o, "inactive", nullptr);
         }},
    };
    for (const Case& c : cases) {
        Probe& p = c.make();
        bool ran = false;
        // A started routine runs at once, so the flag would be set inside StartRoutine if the
        // routine were accepted.
        auto body = [&]() -> Routine {
            ran = true;
            co_return;
        };
        RoutineHandle handle = p.StartRoutine(body());
        EXPECT_FALSE(handle) << c.what;
        EXPECT_FALSE(ran) << c.what;
        // Drains the log, so each case finds only its own error.
        std::vector<std::string> errors = LogLinesWith("Routine couldn't be started");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("'" + p.gameObject().name + "'"), std::string::npos) << errors[0];
        engine.RunFrame();
        // A frame later it still has not run: the routine was dropped, not put off.
        EXPECT_FALSE(ran) << c.what;
    }
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterScaledSecondsUnlessTheOwnerStops) {
    int calls = 0;
    int calledAt = 0;
    Time::SetTimeScale(0.5f);
    owner->Invoke(
        [&] {
            ++calls;
            calledAt = Time::frameCount();
        },
        0.5f);
    engine.RunFrames(120);
    EXPECT_EQ(calls, 1);
    // 0.5 s of game time at half speed is one real second, so the call comes 60 frames after frame
    // 1. The frames run beyond that would reveal a second call.
    EXPECT_EQ(calledAt, 61);

    // One second at half speed needs 120 frames. The owner is switched off for a moment after ten
    // of them, which drops the call for good, as the 300 frames that follow show.
    owner->Invoke([&] { ++calls; }, 1.0f);
    engine.RunFrames(10);
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    engine.RunFrames(300);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndAndStopWithTheirParent) {
    auto child = [](Journal& j, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) {
            j.push_back("child:" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    };
    auto parent = [&](Journal& j) -> Routine {
        j.push_back("parent:" + std::to_string(Time::frameCount()));
        co_await child(j, 2);
        j.push_back("parent:" + std::to_string(Time::frameCount()));
        co_await child(j, 100);
    };
    RoutineHandle handle = owner->StartRoutine(parent(journal));
    engine.RunFrames(3);
    // Neither entering nor leaving a nested routine costs a frame. The child writes in the
    // parent's first frame; after its two waits it ends in frame 3, where the parent goes on and
    // starts the next child at once.
    EXPECT_EQ(journal, (Journal{"parent:1", "child:1", "child:2", "parent:3", "child:3", "child:4"}));
    // The handle is the parent's, and stopping it also stops the child it is waiting for.
    owner->StopRoutine(handle);
    engine.RunFrames(3);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndOthersGoOn) {
    std::vector<int> frames;
    owner->StartRoutine(Stepper(frames, OneFrame, 5));
    auto faulty = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    };
    // The exception passes from the inner routine into this one, which does not catch it.
    auto nestedFaulty = [&]() -> Routine { co_await faulty(); };
    bool resumedAfterFaultyWait = false;
    auto faultyWait = [&]() -> Routine {
        co_await WaitUntil([]() -> bool { throw std::runtime_error("routine broke in its wait"); });
        resumedAfterFaultyWait = true;
    };
    owner->StartRoutine(faulty());
    owner->StartRoutine(nestedFaulty());
    owner->StartRoutine(faultyWait());
    engine.RunFrames(5);
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_FALSE(resumedAfterFaultyWait);
    std::vector<std::string> errors = LogLinesWith("routine broke");
    // One error each for the plain, the nested and the predicate fault. Logging the nested one at
    // both levels would make it four.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Probe.routine"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Runner'"), std::string::npos) << errors[0];
    // The stepper has finished its five steps by now and the faulty routines have ended.
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    auto selfDestruct = [](Probe& self, Journal& j) -> Routine {
        co_await NextFrame();
        Object::DestroyImmediate(&self.gameObject());
        // The step in progress goes on after the object is destroyed. It may still use the
        // journal, which belongs to the fixture, but must leave self alone.
        j.push_back("after destroy");
        co_await NextFrame();
        j.push_back("never");
    };
    owner->StartRoutine(selfDestruct(*owner, journal));
    engine.RunFrames(3);
    EXPECT_EQ(journal, (Journal{"owner.OnDisable", "owner.OnDestroy", "after destroy"}));
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

// Wall-clock tasks.

WallTask Countdown(std::vector<int>& frames, int ticks, double seconds) {
    // The countdown starts when the function is called and goes on only while the returned task is
    // kept; dropping the task cancels it.
    for (int i = 0; i < ticks; ++i) {
        co_await WaitWallSeconds(seconds);
        frames.push_back(Time::frameCount());
    }
}

class WallTaskTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    std::unique_ptr<ManualClock> MakeClock() {
        auto owned = std::make_unique<ManualClock>();
        // The engine takes ownership of the clock; this plain pointer lets a test move the time by
        // hand.
        clock = owned.get();
        return owned;
    }
    // Has to be declared before the engine. Members are initialised in the order of declaration,
    // and MakeClock writes to this one while the engine is being built; declared later, its own
    // initialiser would set it back to null.
    ManualClock* clock = nullptr;
    Engine engine{MakeClock()};
};

TEST_F(WallTaskTest, TasksResumeBetweenFramesOnceTheWallDelayHasPassed) {
    std::vector<int> frames;
    // Entry i holds the number of ticks already done when frame i + 1 began.
    std::vector<int> seenAtFrameStart;
    engine.AddHook(FramePhase::FrameStart,
                   [&] { seenAtFrameStart.push_back(static_cast<int>(frames.size())); });
    WallTask task = Countdown(frames, 3, 1.0);
    EXPECT_TRUE(task.IsPending());
    engine.RunFrames(180);
    EXPECT_EQ(frames, (std::vector<int>{60, 120, 180}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.IsPending());
    // The tick of frame 60 came before that frame's first hook.
    EXPECT_EQ(seenAtFrameStart[59], 1);
}

TEST_F(WallTaskTest, WallTimeNotGameTimeDrivesTasks) {
    std::vector<int> frames;
    Time::SetTimeScale(0.0f);
    WallTask task = Countdown(frames, 2, 30.0);
    clock->SkipWallSeconds(45);  // the device slept
    engine.RunFrame();
    // The 15 s beyond the first wait are not credited to the second; otherwise that one would end
    // after another 900 frames.
    EXPECT_EQ(frames, (std::vector<int>{1}));
    // The second wait began at the skipped-to time, 30 s of wall time before frame 1801.
    engine.RunFrames(1799);
    EXPECT_EQ(frames, (std::vector<int>{1}));
    engine.RunFrame();
    EXPECT_EQ(frames, (std::vector<int>{1, 1801}));
}

TEST_F(WallTaskTest, ACancelledTaskNeverResumes) {
    struct Case {
        const char* what;
        std::function<void(std::optional<WallTask>&)> cancel;
    };
    std::vector<Case> cases{
        {"Cancel", [](std::optional<WallTask>& t) { t->Cancel(); }},
        {"destroyed with its owner", [](std::optional<WallTask>& t) { t.reset(); }},
        {"replaced by another task", [](std::optional<WallTask>& t) { *t = WallTask(); }},
    };
    for (const Case& c : cases) {
        std::vector<int> frames;
        std::optional<WallTask> task(Countdown(frames, 5, 0.5));
        // 0.5 s is 30 frames, so one tick is done. Without the cancel, the 120 frames after it
        // would bring the other four.
        engine.RunFrames(30);
        ASSERT_EQ(frames.size(), 1u) << c.what;
        c.cancel(task);
        engine.RunFrames(120);
        EXPECT_EQ(frames.size(), 1u) << c.what;
        // Empty in the case that resets it, which leaves no task to ask.
        if (task) {
            EXPECT_FALSE(task->IsPending()) << c.what;
            // A cancelled or empty task is neither waiting nor finished.
            EXPECT_FALSE(task->IsDone()) << c.what;
        }
    }
    EXPECT_EQ(engine.wallTasks().waitingCount(), 0u);
}

TEST_F(WallTaskTest, ATaskCancelledFromItsOwnStepFinishesThatStepOnly) {
    std::vector<int> frames;
    std::optional<WallTask> task;
    auto body = [&]() -> WallTask {
        for (;;) {
            co_await WaitWallSeconds(0.5);
            frames.push_back(Time::frameCount());
            if (frames.size() == 2)
                task->Cancel();
        }
    };
    // The body runs up to its first wait before emplace stores the task, so it must not use the
    // task ahead of that wait. By the second tick the task is in place.
    task.emplace(body());
    engine.RunFrames(200);
    EXPECT_EQ(frames, (std::vector<int>{30, 60}));
    EXPECT_EQ(engine.wallTasks().waitingCount(), 0u);
}

// A component that owns its countdown, as the incubators do.
class Ticker : public Component {
public:
    // Has to be set before the first tick, and the vector must outlive the countdown.
    std::vector<int>* ticks = nullptr;
    bool destroySelfOnSecondTick = false;

protected:
    // The countdown begins in the first frame and not when the component is added, so the first
    // tick falls in frame 61 instead of 60.
    void Start() override { _task = Run(); }

private:
    WallTask Run() {
        for (;;) {
            co_await WaitWallSeconds(1.0);
            ticks->push_back(Time::frameCount());
            // The condition reads the members before the destroy; after it the loop goes straight
            // to its next wait without touching one.
            if (destroySelfOnSecondTick && ticks->size() == 2)
                Object::DestroyImmediate(&gameObject());  // frees this component and its task
        }
    }
    // Held as a member so that it is destroyed, and thereby cancelled, together with the component
    // whose members the coroutine uses.
    WallTask _task;
};

TEST_F(WallTaskTest, ACountdownOwnedByAComponentEndsWithIt) {
    engine.RegisterScene(0, [](Scene& scene) { scene.CreateObject("Incubator").AddComponent<Ticker>(); });
    engine.RegisterScene(1, [](Scene& scene) { scene.CreateObject("Elsewhere"); });
    engine.LoadSceneNow(0);
    std::vector<int> ticks;
    // Set after the load but before a frame has run, so in time for the first tick.
    Object::FindObjectOfType<Ticker>()->ticks = &ticks;
    engine.RunFrames(61);
    EXPECT_EQ(ticks, (std::vector<int>{61}));
    engine.LoadSceneNow(1);
    engine.RunFrames(200);
    EXPECT_EQ(ticks, (std::vector<int>{61})) << "an unloaded countdown never calls back";
    EXPECT_EQ(engine.wallTasks().waitingCount(), 0u);
}

TEST_F(WallTaskTest, AComponentDestroyedInsideItsOwnTickStopsItsTask) {
    std::vector<int> ticks;
    Ticker& ticker = engine.scene().CreateObject("Incubator").AddComponent<Ticker>();
    ticker.ticks = &ticks;
    ticker.destroySelfOnSecondTick = true;
    engine.RunFrames(300);
    EXPECT_EQ(ticks, (std::vector<int>{61, 121}));
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_EQ(engine.wallTasks().waitingCount(), 0u);
}

TEST_F(WallTaskTest, TasksDueTogetherResumeInWakeOrder) {
    Journal order;
    auto task = [&](std::string name, double seconds) -> WallTask {
        co_await WaitWallSeconds(seconds);
        order.push_back(name);
    };
    // Created out of wake order on purpose. The tasks are kept in variables because a dropped task
    // is cancelled.
    WallTask late = task("late", 0.3);
    WallTask early = task("early", 0.1);
    WallTask middle = task("middle", 0.2);
    // Makes all three due in the same frame, so that only their wake times of 0.1, 0.2 and 0.3 s
    // can decide the order.
    clock->SkipWallSeconds(1.0);
    engine.RunFrame();
    EXPECT_EQ(order, (Journal{"early", "middle", "late"}));
}

TEST_F(WallTaskTest, AThrowingTaskIsLoggedAndEnds) {
    auto faulty = []() -> WallTask {
        co_await WaitWallSeconds(0.1);
        throw std::runtime_error("tick failed");
    };
    WallTask task = faulty();
    engine.RunFrames(10);
    EXPECT_EQ(LogLinesWith("Exception in wall task: tick failed").size(), 1u);
    // Unlike a cancelled task, one that has thrown counts as done.
    EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace Pelotrix
