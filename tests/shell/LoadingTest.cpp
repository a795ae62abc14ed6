/*
 * Checks that the loading screen opens scene 1 when the intro on its own object completes for the
 * first time. Each test builds scene 0 through Show, with a SkeletonAnimation of known length next
 * to the Loading component, and runs the engine for a time just short of or past that length. The
 * current build index tells whether the change has happened, and the count of laboratory builds
 * tells whether it happened once.
 */
#include "shell/Loading.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

// Adds a player that knows a single animation, "intro", and starts with it. Its length and looping
// are the values the tests vary.
SkeletonAnimation& Player(GameObject& object, float seconds, bool loop) {
    auto& player = object.AddComponent<SkeletonAnimation>();
    SkeletonAnimationData intro;
    intro.name = "intro";
    intro.duration = seconds;
    player.AddAnimation(intro);
    player.startingAnimation = "intro";
    player.startingLoop = loop;
    return player;
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        engine.RegisterScene(1, [this](Scene& scene) {
            ++laboratoryBuilds;
            scene.CreateObject("Laboratory");
        });
    }

    // The loading screen, built by `build`, then frames for `seconds`.
    void Show(const std::function<void(Scene&)>& build, double seconds) {
        // Scene 0 is registered by each Show call, so a test can show the screen again with a
        // different builder.
        engine.RegisterScene(0, build);
        engine.LoadSceneNow(0);
        engine.RunFor(seconds);
    }

    Engine engine;
    int laboratoryBuilds = 0;
};

TEST_F(LoadingTest, TheIntrosFirstCompletionOpensTheLaboratory) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        // The count is reset because both passes, looping and not, share the fixture.
        laboratoryBuilds = 0;
        Show(
            [loop](Scene& scene) {
                GameObject& screen = scene.CreateObject("Loading");
                Player(screen, 1.0f, loop);
                screen.AddComponent<Loading>();
            },
            0.9);
        EXPECT_EQ(engine.scene().buildIndex(), 0);
        // At 0.9 s the 1 s intro is still running; at 1.1 s it has completed.
        engine.RunFor(0.2);
        EXPECT_EQ(engine.scene().buildIndex(), 1);
        // A looping intro of 1 s would complete again in these 2 s, so a count of 1 shows that
        // later completions do not load the scene again.
        engine.RunFor(2);
        EXPECT_EQ(laboratoryBuilds, 1);
    }
}

TEST_F(LoadingTest, OnlyItsOwnObjectsPlayerCounts) {
    Show(
        [](Scene& scene) {
            GameObject& screen = scene.CreateObject("Loading");
            Player(screen, 2.0f, false);
            screen.AddComponent<Loading>();
            // The child's looping animation of 0.25 s completes several times within the first 1.5
            // s, and none of that may open scene 1. The change is due after the screen's own 2 s,
            // and so by 2.1 s.
            Player(scene.CreateObject("Spinner", &screen.transform()), 0.25f, true);
        },
        1.5);
    EXPECT_EQ(engine.scene().buildIndex(), 0);
    engine.RunFor(0.6);
    EXPECT_EQ(engine.scene().buildIndex(), 1);
}

TEST_F(LoadingTest, WithoutAPlayerTheScreenStaysAndSaysWhy) {
    Show([](Scene& scene) { scene.CreateObject("Loading").AddComponent<Loading>(); }, 5);
    EXPECT_EQ(engine.scene().buildIndex(), 0);
    bool logged = false;
    // SetUp has already taken earlier log lines, so a match comes from this test. A part of the
    // message is searched for, which leaves the rest of its wording free.
    for (const std::string& line : Debug::TakeLines())
        logged = logged || line.find("no skeleton animation") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(LoadingTest, LeavingBeforeTheIntroEndsLeavesNothingBehind) {
    Show(
        [](Scene& scene) {
            GameObject& screen = scene.CreateObject("Loading");
            Player(screen, 1.0f, false);
            screen.AddComponent<Loading>();
        },
        0.5);
    // The screen is left halfway through its 1 s intro. The 2 s that follow pass the moment it
    // would have ended, and a second build of scene 1 would reveal a completion that still got
    // through.
    engine.LoadSceneNow(1);
    engine.RunFor(2);
    EXPECT_EQ(laboratoryBuilds, 1);
    EXPECT_EQ(engine.scene().buildIndex(), 1);
}

}  // namespace
}  // namespace Pelotrix
