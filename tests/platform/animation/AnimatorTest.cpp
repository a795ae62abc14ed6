/*
 * Exercises two ways to play clips: a state machine with triggers, bools and chained states, and a
 * simpler player of named clips. Most state machine tests call Step with chosen seconds, so their
 * results don't depend on the frame clock; the tests of Update, of starting and of the clip player
 * run engine frames, sixty to the second. Each test has its own engine, created before its
 * objects. Debug's lines and the time scale are global, so tests drain the first before counting
 * and put the second back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Pelotrix {
namespace {

// Gives a clip without tracks or events, its length in seconds. Tests that need either add them
// before handing the clip over.
AnimationClip Clip(std::string name, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    return clip;
}

// An egg-like controller: Idle loops, "tap" cracks it, Crack runs once into Open.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // The first state added is the default one, which Start enters when nothing has been
        // played before.
        animator.AddState(Clip("Idle", 1, true));
        // The second argument names the state that follows when the clip ends. It may name a state
        // that is added later, as Open is here.
        animator.AddState(Clip("Crack", 0.5f), "Open");
        animator.AddState(Clip("Open", 1));
        animator.AddState(Clip("Walk", 1, true));
        // Transitions out of a state are tried in the order they were added, so for Idle the
        // trigger comes before the bool below.
        animator.AddTransition({.from = "Idle", .to = "Crack", .trigger = "tap"});
        animator.AddTransition({.from = "Idle", .to = "Walk", .boolName = "moving", .boolValue = true});
        animator.AddTransition({.from = "Walk", .to = "Idle", .boolName = "moving", .boolValue = false});
        engine.RunFrame();  // Start enters the default state
    }

    // Members are initialised in the order they are declared, so the engine has to stay above the
    // object and component created below.
    Engine engine;
    GameObject& egg = GameObject::Create("Egg");
    Animator& animator = egg.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndFollowsTheNextStateWhenAOneShotEnds) {
    EXPECT_EQ(animator.currentStateName(), "Idle");
    ASSERT_TRUE(animator.Play("Crack"));
    animator.Step(0.3f);
    EXPECT_EQ(animator.currentStateName(), "Crack");
    // 0.3 s of a 0.5 s clip is 0.6.
    EXPECT_NEAR(animator.normalizedTime(), 0.6f, 1e-5f);
    // The step runs past Crack's end; the seconds left over go to Open.
    animator.Step(0.35f);
    EXPECT_EQ(animator.currentStateName(), "Open");
    // 0.3 + 0.35 - 0.5 = 0.15.
    EXPECT_NEAR(animator.stateTime(), 0.15f, 1e-5f);
    // Open has no next state: it holds at its end.
    animator.Step(5);
    EXPECT_EQ(animator.currentStateName(), "Open");
    EXPECT_TRUE(animator.isStateFinished());
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionItTakes) {
    // Crack would also leave on "tap": a consumed trigger must not carry it on.
    animator.AddTransition({.from = "Crack", .to = "Idle", .trigger = "tap"});
    animator.SetTrigger("tap");
    // The steps are kept tiny: three of them make 0.03 s, so Crack cannot reach its end at 0.5 s
    // and leave for Open, which would hide whether the trigger was consumed.
    animator.Step(0.01f);
    EXPECT_EQ(animator.currentStateName(), "Crack");
    EXPECT_FALSE(animator.IsTriggerSet("tap"));
    animator.Step(0.01f);
    animator.Step(0.01f);
    EXPECT_EQ(animator.currentStateName(), "Crack");
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesItUnlessReset) {
    animator.Play("Open");
    // No transition out of Open uses "tap", so the steps there leave it set.
    animator.SetTrigger("tap");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Open");
    EXPECT_TRUE(animator.IsTriggerSet("tap"));
    // Play changes the state without clearing triggers, so the waiting "tap" fires on the next
    // step.
    animator.Play("Idle");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Crack");

    animator.Play("Open");
    animator.SetTrigger("tap");
    animator.ResetTrigger("tap");
    animator.Play("Idle");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, BoolConditionsHoldForAsLongAsTheParameterDoes) {
    // A parameter that was never set reads as false.
    EXPECT_FALSE(animator.GetBool("moving"));
    animator.SetBool("moving", true);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // A bool is not consumed: Walk stays while it holds.
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_TRUE(animator.GetBool("moving"));
    animator.SetBool("moving", false);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerAndBoolTogetherNeedBoth) {
    // No boolValue is given, and the transition is expected to run when "ready" is true.
    animator.AddTransition({.from = "Open", .to = "Walk", .trigger = "go", .boolName = "ready"});
    animator.Play("Open");
    animator.SetTrigger("go");
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Open");
    EXPECT_TRUE(animator.IsTriggerSet("go"));  // not consumed by a transition that did not run
    // "go" is still waiting from before, so the bool alone completes the condition.
    animator.SetBool("ready", true);
    animator.Step(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FALSE(animator.IsTriggerSet("go"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirTarget) {
    animator.AddState(Clip("Hurt", 2));
    // An empty source means any state.
    animator.AddTransition({.from = "", .to = "Hurt", .boolName = "hurt"});
    animator.SetBool("moving", true);  // Idle -> Walk also holds; the any-state one wins
    animator.SetBool("hurt", true);
    animator.Step(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    animator.Step(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    // "hurt" still holds in the second step, but the time runs on, 0.5 + 0.5; re-entering Hurt
    // would have left it at 0.5. The first step counts in full because the transition is taken
    // before time advances.
    EXPECT_NEAR(animator.stateTime(), 1.0f, 1e-5f);

    animator.AddTransition({.from = "", .to = "Hurt", .trigger = "again", .canTransitionToSelf = true});
    // With the bool off, the trigger is the sole way into Hurt, so the restart below is its doing.
    animator.SetBool("hurt", false);
    animator.SetTrigger("again");
    animator.Step(0.25f);
    EXPECT_EQ(animator.currentStateName(), "Hurt");
    // Restarted and then advanced by this step: 0.25, where running on would give 1.25.
    EXPECT_NEAR(animator.stateTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, OneTransitionPerStep) {
    animator.AddTransition({.from = "Crack", .to = "Walk", .boolName = "moving"});
    animator.SetTrigger("tap");
    animator.SetBool("moving", true);
    // Idle -> Walk (bool) was added after Idle -> Crack (trigger), so the trigger wins.
    animator.Step(0.01f);
    // Crack -> Walk holds already, since "moving" is set, but it has to wait for the next step.
    EXPECT_EQ(animator.currentStateName(), "Crack");
    animator.Step(0.01f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

TEST_F(AnimatorTest, UnknownStatesAndConditionlessTransitionsAreRefused) {
    // A refused Play leaves the current state running and logs one line that names the missing
    // state.
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_EQ(animator.currentStateName(), "Idle");
    std::vector<std::string> lines = Debug::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos);
    // This transition has neither a trigger nor a bool, and the next one has no target. Both are
    // refused when added, not when stepped.
    EXPECT_THROW(animator.AddTransition({.from = "Idle", .to = "Open"}), std::invalid_argument);
    EXPECT_THROW(animator.AddTransition({.from = "Idle", .to = "", .trigger = "tap"}), std::invalid_argument);
}

TEST_F(AnimatorTest, EnteredCallbacksRunOnEveryEntry) {
    int entered = 0;
    animator.FindState("Crack")->onEntered.push_back([&] { ++entered; });
    animator.SetTrigger("tap");
    animator.Step(0.1f);
    EXPECT_EQ(entered, 1);
    // Playing the state that is already current enters it again, so the callback counts a second
    // time; a plain step inside the state does not.
    animator.Play("Crack");
    EXPECT_EQ(entered, 2);
    animator.Step(0.1f);
    EXPECT_EQ(entered, 2);
}

TEST_F(AnimatorTest, AnEnteredCallbackThatPlaysAnotherStateWins) {
    int later = 0;
    AnimatorState* crack = animator.FindState("Crack");
    // This changes the state while Crack's callbacks are still being run. The rest of the list
    // belongs to a state that has been left, so the second callback must not run.
    crack->onEntered.push_back([&] { animator.Play("Walk"); });
    crack->onEntered.push_back([&] { ++later; });
    animator.Play("Crack");
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_EQ(later, 0);
}

TEST_F(AnimatorTest, UpdateUsesScaledTimeTimesSpeedOrUnscaledTime) {
    animator.Play("Open");
    animator.speed = 2;
    engine.RunFrames(15);  // 0.25 s at double speed
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);

    // Frames still run at scale 0, but scaled time stands still, and so does the animator.
    Time::SetTimeScale(0);
    engine.RunFrames(6);
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-4f);
    animator.useUnscaledTime = true;
    engine.RunFrames(6);  // 0.1 s of real time at double speed
    // 0.5 + 0.1 * 2 = 0.7, so speed applies to unscaled time as well.
    EXPECT_NEAR(animator.stateTime(), 0.7f, 1e-4f);
    // The scale is global and would freeze later tests. The checks above are not fatal, so this
    // line is reached even when one fails.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, PlayBeforeStartIsKept) {
    GameObject& other = GameObject::Create("Other");
    Animator& late = other.AddComponent<Animator>();
    late.AddState(Clip("Idle", 1, true));
    late.AddState(Clip("LevelUp", 1));
    // Played before the first frame, so when Start runs it must not put the default state, Idle,
    // in its place.
    late.Play("LevelUp");
    engine.RunFrame();
    EXPECT_EQ(late.currentStateName(), "LevelUp");
}

// Event firing: how many times each event has run after a series of steps.
struct EventCase {
    const char* what;
    bool loop;
    std::vector<float> eventTimes;
    std::vector<float> steps;
    // Matches eventTimes by index, so both lists need the same length.
    std::vector<int> expected;  // calls per event
};

// An event at 0.25 in a looping clip of 1 s is passed at 0.25, 1.25, 2.25 and 3.25 during a 3.5 s
// jump, so it runs 4 times. In 2.5 s the start is met at 0, 1 and 2 but the end just at 1 and 2,
// hence {3, 2}. Landing exactly on the end of a loop fires the end and the next start in that same
// step, hence {2, 1}.
TEST(AnimatorEvents, FireOncePerPassHoweverTheStepsFall) {
    const EventCase cases[] = {
        {"small steps", false, {0, 0.5f, 1}, std::vector<float>(12, 0.1f), {1, 1, 1}},
        {"one jump over the whole clip", false, {0, 0.5f, 1}, {2}, {1, 1, 1}},
        {"steps landing exactly on event times", false, {0, 0.5f, 1}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}},
        {"a zero step fires only time 0", false, {0, 0.5f}, {0}, {1, 0}},
        {"not yet reached", false, {0.75f}, {0.7f}, {0}},
        {"times outside the clip clamp to its ends", false, {-1, 3}, {1}, {1, 1}},
        {"looping: one per pass in small steps", true, {0.25f}, std::vector<float>(35, 0.1f), {4}},
        {"looping: one per pass in one jump", true, {0.25f}, {3.5f}, {4}},
        {"looping: start and end of each pass", true, {0, 1}, {2.5f}, {3, 2}},
        {"looping: end and next start in one step", true, {0, 1}, {0.5f, 0.5f}, {2, 1}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Animator& animator = GameObject::Create("A").AddComponent<Animator>();
        AnimationClip clip = Clip("S", 1, c.loop);
        // Sized before the events are added, as each callback counts into its own slot. The index
        // is captured by value, since the loop variable is gone by the time the events fire.
        std::vector<int> calls(c.eventTimes.size(), 0);
        for (size_t i = 0; i < c.eventTimes.size(); ++i)
            clip.AddEvent(c.eventTimes[i], [&calls, i] { ++calls[i]; });
        animator.AddState(std::move(clip));
        // No frame is run here, so Start cannot enter the default state and Play has to.
        animator.Play("S");
        for (float step : c.steps)
            animator.Step(step);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(AnimatorEvents, FireInTimeOrderAcrossChainedStates) {
    Engine engine;
    Animator& animator = GameObject::Create("A").AddComponent<Animator>();
    std::vector<std::string> order;
    AnimationClip intro = Clip("Intro", 0.5f);
    // Added before the earlier event, so the expected order proves that events fire by time and
    // not by the order of adding.
    intro.AddEvent(0.4f, [&] { order.push_back("intro 0.4"); });
    intro.AddEvent(0.1f, [&] { order.push_back("intro 0.1"); });
    AnimationClip idle = Clip("Idle", 1, true);
    idle.AddEvent(0, [&] { order.push_back("idle 0"); });
    idle.AddEvent(0.2f, [&] { order.push_back("idle 0.2"); });
    animator.AddState(std::move(intro), "Idle");
    animator.AddState(std::move(idle));
    animator.Play("Intro");
    // 0.5 s of the step finish Intro and fire both its events. The remaining 0.3 s pass Idle's
    // events at 0 and 0.2.
    animator.Step(0.8f);  // through Intro and 0.3 s into Idle
    std::vector<std::string> expected{"intro 0.1", "intro 0.4", "idle 0", "idle 0.2"};
    EXPECT_EQ(order, expected);
}

TEST(AnimatorEvents, AnEventThatPlaysAnotherStateEndsTheOldPass) {
    Engine engine;
    Animator& animator = GameObject::Create("A").AddComponent<Animator>();
    int late = 0;
    AnimationClip first = Clip("First", 1);
    // Runs in the middle of a one-second step, with 0.8 s left. The event at 0.6 lies within that
    // rest, but First has been left by then and must not fire it.
    first.AddEvent(0.2f, [&] { animator.Play("Second"); });
    first.AddEvent(0.6f, [&] { ++late; });
    animator.AddState(std::move(first));
    animator.AddState(Clip("Second", 1));
    animator.Play("First");
    animator.Step(1);
    EXPECT_EQ(animator.currentStateName(), "Second");
    EXPECT_EQ(late, 0);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0);  // the rest of the step is not carried over
}

TEST(AnimatorTracks, MoveTheTransformAndNamedFloats) {
    Engine engine;
    GameObject& egg = GameObject::Create("Egg");
    // Neither zero nor one, so an axis that is wrongly reset, or a track that adds to or
    // multiplies the old value, shows in the checks.
    egg.transform().localPosition = {5, 1, -2};
    egg.transform().localScale = {2, 2, 2};
    Animator& animator = egg.AddComponent<Animator>();
    AnimationClip pop = Clip("Pop", 1);
    pop.AddUniformScaleTrack(AnimationCurve::Linear(0, 0, 1, 1));
    // A curve without keys evaluates to 0, so the track has to treat {} as an axis to leave alone
    // instead of writing that 0.
    pop.AddPositionTrack({}, AnimationCurve::Linear(0, 0, 1, 3), {});   // y only
    pop.AddRotationTrack({}, {}, AnimationCurve::Linear(0, 0, 1, 40));  // z only
    pop.AddFloatTrack("glow", AnimationCurve::Linear(0, 1, 1, 0));
    animator.AddState(std::move(pop));
    animator.Play("Pop");
    animator.Step(0.5f);
    Transform& t = egg.transform();
    // Tracks write their value outright: the scale is 0.5 and not 2 * 0.5, and y below is 1.5 and
    // not 1 + 1.5.
    EXPECT_NEAR(t.localScale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(t.localScale.z, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(t.localPosition.x, 5);
    EXPECT_NEAR(t.localPosition.y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(t.localPosition.z, -2);
    Quaternion expected = Quaternion::Euler(0, 0, 20);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
    // near -1.
    EXPECT_NEAR(std::abs(Quaternion::Dot(t.localRotation, expected)), 1, 1e-5f);
    EXPECT_NEAR(animator.GetFloat("glow"), 0.5f, 1e-5f);
    animator.Step(2);  // held at the end
    EXPECT_NEAR(t.localScale.y, 1, 1e-5f);
    EXPECT_NEAR(t.localPosition.y, 3, 1e-5f);
    EXPECT_NEAR(animator.GetFloat("glow"), 0, 1e-5f);
}

TEST(AnimatorTracks, RotationTrackKeepsTheAuthoredAxesItDoesNotKey) {
    Engine engine;
    GameObject& egg = GameObject::Create("Egg");
    egg.transform().SetLocalEulerAngles({10, 30, 0});
    Animator& animator = egg.AddComponent<Animator>();
    AnimationClip wobble = Clip("Wobble", 1, true);
    // Keys z alone, with a peak of 15 degrees at 0.5 s. The step below lands on that key, so the
    // expected angle needs no interpolation.
    wobble.AddRotationTrack({}, {}, AnimationCurve{{0, 0, 0, 0}, {0.5f, 15, 0, 0}, {1, 0, 0, 0}});
    animator.AddState(std::move(wobble));
    animator.Play("Wobble");
    animator.Step(0.5f);
    // x and y come from the angles set before playing. Building the rotation from the track alone
    // would lose the 10 and the 30.
    Quaternion expected = Quaternion::Euler(10, 30, 15);
    EXPECT_NEAR(std::abs(Quaternion::Dot(egg.transform().localRotation, expected)), 1, 1e-5f);
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationClip flight = Clip("Flight", 1);
        flight.AddPositionTrack(AnimationCurve::Linear(0, 0, 1, 10), {}, {});
        // Sits on the very end of the clip, so the count shows whether each pass reaches its end
        // and fires there exactly once.
        flight.AddEvent(1, [this] { ++landed; });
        player.AddClip(std::move(flight));
        player.AddClip(Clip("Spin", 0.5f, true));
    }

    Engine engine;
    GameObject& tile = GameObject::Create("Tile");
    Animation& player = tile.AddComponent<Animation>();
    int landed = 0;
};

TEST_F(AnimationPlayerTest, AOneShotClipPlaysToItsEndAndStops) {
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.Play("Flight"));
    EXPECT_TRUE(player.IsPlaying("Flight"));
    // 30 frames are 0.5 s, half of the way from 0 to 10.
    engine.RunFrames(30);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(tile.transform().localPosition.x, 5, 1e-3f);
    engine.RunFrames(30);
    EXPECT_FALSE(player.isPlaying());
    // The clip has ended, and the object stays where the last key put it instead of returning to
    // its start.
    EXPECT_NEAR(tile.transform().localPosition.x, 10, 1e-5f);
    EXPECT_EQ(landed, 1);
    // More frames after the end must not fire the event again.
    engine.RunFrames(30);
    EXPECT_EQ(landed, 1);
}

TEST_F(AnimationPlayerTest, LoopingFollowsTheClipOrTheOverride) {
    player.Play("Spin");
    // 2 s are four passes of the 0.5 s clip, which loops by its own setting.
    engine.RunFrames(120);
    EXPECT_TRUE(player.IsPlaying("Spin"));
    // The second argument overrides the clip's own loop setting. 30 frames make up the 0.5 s, and
    // one more carries it past the end.
    player.Play("Spin", false);
    engine.RunFrames(31);
    EXPECT_FALSE(player.isPlaying());
    player.Play("Flight", true);
    engine.RunFrames(150);
    EXPECT_TRUE(player.IsPlaying("Flight"));
    // 150 frames are 2.5 passes, so the end has been crossed twice and the third pass is halfway,
    // at x = 5.
    EXPECT_EQ(landed, 2);
    EXPECT_NEAR(tile.transform().localPosition.x, 5, 1e-3f);
}

TEST_F(AnimationPlayerTest, StopAndUnknownClips) {
    player.Play("Spin");
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // Stopping also clears the name of the clip, which reads as empty when nothing plays.
    EXPECT_EQ(player.playingClipName(), "");
    // Drained so that the one line counted below is the complaint about the unknown clip.
    Debug::TakeLines();
    EXPECT_FALSE(player.Play("Nothing"));
    EXPECT_EQ(Debug::TakeLines().size(), 1u);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AnimationPlayerTest, PlaysAutomaticallyAtStart) {
    GameObject& loader = GameObject::Create("Loader");
    Animation& intro = loader.AddComponent<Animation>();
    intro.AddClip(Clip("Logo", 0.5f));
    // Set after the component is added but before the first frame, which is when the clip is
    // started.
    intro.playAutomatically = "Logo";
    engine.RunFrame();
    EXPECT_TRUE(intro.IsPlaying("Logo"));
}

}  // namespace
}  // namespace Pelotrix
