/*
 * Drives a skeleton animation player through chosen time steps and checks the pose it writes, the
 * completion events it raises and its playing state. The fixture builds a small bone tree and
 * registers one animation made of linear curves, so the pose at a given time can be worked out by
 * hand. Tests select an animation and then call Step themselves, except one that leaves the
 * stepping to the engine's frames. Finished names gather in one list, filled by the handler that
 * SetUp subscribes.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace Pelotrix {
namespace {

// A two-bone skeleton: "Arm" swings about z from 0 to 90 degrees, "Head" grows from 1 to 2,
// over one second.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        Scene& scene = engine.scene();
        {
            Scene::CreationStep step(scene);
            GameObject& root = scene.CreateObject("Skeleton");
            // Body puts Arm two levels below the player's object while Head is a direct child, so
            // the lookup by bone name is exercised at both depths.
            GameObject& body = scene.CreateObject("Body", &root.transform());
            arm = &scene.CreateObject("Arm", &body.transform());
            head = &scene.CreateObject("Head", &root.transform());
            player = &root.AddComponent<SkeletonAnimation>();
        }
        SkeletonAnimationData swing;
        swing.name = "swing";
        swing.duration = 1;
        AnimationClip armClip;
        // Only the third axis has keys. The arguments run time, value, time, value, so half a
        // second gives 45 degrees.
        armClip.AddRotationTrack({}, {}, AnimationCurve::Linear(0, 0, 1, 90));
        AnimationClip headClip;
        headClip.AddUniformScaleTrack(AnimationCurve::Linear(0, 1, 1, 2));
        swing.AddBone("Arm", armClip).AddBone("Head", headClip);
        player->AddAnimation(swing);
        // The id is kept so that a test can take this handler off and subscribe its own.
        listener = player->Complete.Add([this](const std::string& name) { completed.push_back(name); });
    }

    // The arm turns about z only: q = (0, 0, sin(a / 2), cos(a / 2)).
    float ArmAngle() const {
        const Quaternion& q = arm->transform().localRotation;
        // atan2 yields half the turn: at 90 degrees z equals w, which gives 45, and doubling
        // restores 90.
        return 2 * std::atan2(q.z, q.w) * 180 / 3.14159265f;
    }
    float HeadScale() const { return head->transform().localScale.x; }

    Engine engine;
    GameObject* arm = nullptr;
    GameObject* head = nullptr;
    SkeletonAnimation* player = nullptr;
    HandlerId listener = 0;
    std::vector<std::string> completed;
};

TEST_F(SkeletonAnimationTest, OneShotPosesItsBonesAndCompletesOnceAtItsEnd) {
    ASSERT_TRUE(player->SetAnimation("swing", false));
    player->Step(0.5f);
    EXPECT_NEAR(ArmAngle(), 45, 0.1f);  // a bone below another bone is found too
    EXPECT_NEAR(HeadScale(), 1.5f, 1e-4f);
    EXPECT_TRUE(completed.empty());
    player->Step(0.5f);
    EXPECT_NEAR(ArmAngle(), 90, 0.1f);
    EXPECT_NEAR(HeadScale(), 2, 1e-4f);
    EXPECT_EQ(completed, std::vector<std::string>{"swing"});
    EXPECT_FALSE(player->isPlaying());
    player->Step(1);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_NEAR(HeadScale(), 2, 1e-4f);  // rests on its last pose
}

TEST_F(SkeletonAnimationTest, LoopingCompletesEveryPassEvenSeveralInOneStep) {
    ASSERT_TRUE(player->SetAnimation("swing", true));
    struct Case {
        float step;
        size_t completedSoFar;
    };
    // The running totals are 0.9, 1.1, 1.9 and 3.95 s. The last step crosses both 2 and 3, so it
    // must add two completions.
    const std::vector<Case> cases{{0.9f, 0}, {0.2f, 1}, {0.8f, 1}, {2.05f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        player->Step(c.step);
        EXPECT_EQ(completed.size(), c.completedSoFar);
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(HeadScale(), 1.95f, 1e-3f);  // 3.95 s in: 0.95 s into the fourth pass
}

TEST_F(SkeletonAnimationTest, StartingAnimationPlaysWithTheFrameLoop) {
    player->startingAnimation = "swing";
    engine.RunFrame();  // Start
    EXPECT_TRUE(player->isPlaying());
    // A tenth of a second beyond the end, so the check does not hang on the exact frame in which
    // the animation finishes.
    engine.RunFor(1.1);
    EXPECT_EQ(completed, std::vector<std::string>{"swing"});
}

TEST_F(SkeletonAnimationTest, AHandlerMayStartTheNextAnimation) {
    // It has no bones, yet its duration alone must keep it playing for two seconds and then
    // complete it.
    SkeletonAnimationData rest;
    rest.name = "rest";
    rest.duration = 2;
    player->AddAnimation(rest);
    // With the fixture's handler still subscribed, each finished name would be recorded twice.
    player->Complete.Remove(listener);
    player->Complete.Add([this](const std::string& name) {
        completed.push_back(name);
        if (name == "swing")
            player->SetAnimation("rest", false);
    });
    player->SetAnimation("swing", false);
    player->Step(1);
    EXPECT_EQ(completed, std::vector<std::string>{"swing"});
    // The handler ran inside Step, so the player must not overwrite the newly chosen animation or
    // its playing state once the event returns.
    EXPECT_EQ(player->currentAnimation(), "rest");
    EXPECT_TRUE(player->isPlaying());
    player->Step(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"swing", "rest"}));
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreLoggedAndChangeNothing) {
    player->SetAnimation("swing", false);
    player->Step(0.25f);
    EXPECT_FALSE(player->SetAnimation("dance", false));
    EXPECT_EQ(player->currentAnimation(), "swing");
    EXPECT_NE(Debug::TakeLines().size(), 0u);

    // A bone the skeleton lacks is skipped; the others still move.
    SkeletonAnimationData wave;
    wave.name = "wave";
    AnimationClip tail;
    tail.AddUniformScaleTrack(AnimationCurve::Linear(0, 1, 1, 3));
    AnimationClip headClip;
    headClip.AddUniformScaleTrack(AnimationCurve::Linear(0, 1, 1, 4));
    wave.AddBone("Tail", tail).AddBone("Head", headClip);
    player->AddAnimation(wave);
    ASSERT_TRUE(player->SetAnimation("wave", false));
    player->Step(1);
    EXPECT_NEAR(HeadScale(), 4, 1e-4f);
    // "swing" was replaced after a quarter of a second, and being replaced does not count as
    // completing.
    EXPECT_EQ(completed, std::vector<std::string>{"wave"});
}

TEST_F(SkeletonAnimationTest, ReplacingThePlayingAnimationStopsIt) {
    player->SetAnimation("swing", false);
    player->Step(0.5f);
    SkeletonAnimationData swing;
    swing.name = "swing";
    // Registering a second animation under the same name replaces the first. The one in play stops
    // without a completion event, and later steps raise none either.
    player->AddAnimation(swing);
    EXPECT_FALSE(player->isPlaying());
    player->Step(1);
    EXPECT_TRUE(completed.empty());
}

}  // namespace
}  // namespace Pelotrix
