/*
 * Runs the particle component inside a real engine and looks at it from two sides: its own state,
 * and the billboards in the last rendered frame. Each test adds effects to the scene, advances
 * whole frames and then checks playing, stopping, looping, deactivation or replay. Effects do
 * their work as frames run, so most checks come after a RunFrames or RunFor call.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleEffect.h"

using namespace Pelotrix;

namespace {

// GoogleTest builds a new fixture for each test, so no objects or particles carry over. SetUp
// seeds the random generator for repeatable runs and attaches the graphics, which the tests need
// in order to read LastFrame.
class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(3);
        Graphics::Attach(engine);
    }

    ParticleEffect& Add(ParticleKind kind, bool playOnAwake = true, bool loop = false, Vector3 at = {}) {
        GameObject& object = engine.scene().CreateObject("Effect");
        object.transform().localPosition = at;
        // The fields are set only after the component has been added, so they count on playback
        // starting in a later frame and not inside AddComponent. The scene keeps the object;
        // callers just get a reference.
        auto& effect = object.AddComponent<ParticleEffect>();
        effect.kind = kind;
        effect.playOnAwake = playOnAwake;
        effect.loop = loop;
        return effect;
    }

    Engine engine;
};

TEST_F(ParticleEffectTest, PlaysOnAwakeFromTheFirstFrameOnlyWhenAsked) {
    ParticleEffect& awake = Add(ParticleKind::Glow);
    ParticleEffect& quiet = Add(ParticleKind::Glow, false);
    engine.RunFrames(30);  // a glow fades in a few particles a second
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_GT(awake.particleCount(), 0u);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_EQ(quiet.particleCount(), 0u);
    // The quiet effect has no particles, so the whole frame must consist of the other one's
    // billboards.
    EXPECT_EQ(Graphics::LastFrame().billboards.size(), awake.particleCount());

    quiet.Play();
    engine.RunFrames(30);
    EXPECT_TRUE(quiet.isPlaying());
    EXPECT_GT(quiet.particleCount(), 0u);
}

TEST_F(ParticleEffectTest, StopEndsPlayingAndLetsParticlesFadeUnlessCleared) {
    // Both effects loop, so neither can run out by itself during the 20 frames before Stop.
    ParticleEffect& fading = Add(ParticleKind::Sparks, true, true);
    ParticleEffect& cleared = Add(ParticleKind::Sparks, true, true);
    engine.RunFrames(20);
    ASSERT_GT(fading.particleCount(), 0u);
    fading.Stop();
    cleared.Stop(true);
    EXPECT_FALSE(fading.isPlaying());
    EXPECT_FALSE(cleared.isPlaying());
    EXPECT_EQ(cleared.particleCount(), 0u);
    // Counted after Stop and before the next frame, as the upper limit for what may still be alive
    // later.
    size_t left = fading.particleCount();
    EXPECT_GT(left, 0u);
    engine.RunFrames(5);
    EXPECT_GT(fading.particleCount(), 0u);
    EXPECT_LE(fading.particleCount(), left);  // no new ones
    engine.RunFor(1.0);                       // longer than a spark lives
    EXPECT_EQ(fading.particleCount(), 0u);

    fading.Play();
    engine.RunFrame();
    EXPECT_TRUE(fading.isPlaying());
}

TEST_F(ParticleEffectTest, AOneShotEffectEndsByItselfAndALoopingOneGoesOn) {
    struct Case {
        ParticleKind kind;
        const char* name;
    };
    const Case kinds[] = {{ParticleKind::Burst, "burst"},
                          {ParticleKind::Glow, "glow"},
                          {ParticleKind::Sparks, "sparks"},
                          {ParticleKind::Fireworks, "fireworks"}};
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.name);
        ParticleEffect& once = Add(c.kind, true, false);
        // The loop flag must win over the kind's own preset in both directions: a glow loops by
        // default yet has to end here, and a burst ends by default yet has to go on.
        ParticleEffect& looping = Add(c.kind, true, true);
        engine.RunFrames(3);
        EXPECT_TRUE(once.isPlaying());
        engine.RunFor(6.0);
        EXPECT_FALSE(once.isPlaying());
        EXPECT_EQ(once.particleCount(), 0u);
        EXPECT_TRUE(looping.isPlaying());
        EXPECT_GT(looping.particleCount(), 0u);
        // Both effects go before the next kind is added, and the references are not used after
        // this.
        Object::Destroy(&once.gameObject());
        Object::Destroy(&looping.gameObject());
        engine.RunFrame();
    }
}

TEST_F(ParticleEffectTest, DeactivatingClearsAndReactivatingPlaysAgain) {
    ParticleEffect& effect = Add(ParticleKind::Glow, true, true);
    engine.RunFrames(30);
    ASSERT_GT(effect.particleCount(), 0u);
    effect.gameObject().SetActive(false);
    // No frame runs between SetActive and these checks, so clearing has to happen at once.
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0u);
    engine.RunFrames(3);
    EXPECT_TRUE(Graphics::LastFrame().billboards.empty());
    // Play is not called here; becoming active again is enough because playOnAwake is set.
    effect.gameObject().SetActive(true);
    engine.RunFrames(30);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_GT(effect.particleCount(), 0u);
}

TEST_F(ParticleEffectTest, ParticlesAppearAtTheObjectInItsColour) {
    ParticleEffect& effect = Add(ParticleKind::Burst, true, false, {5, 1, -2});
    effect.color = Color(0.2f, 0.6f, 1, 1);
    engine.RunFrame();
    const RenderList& list = Graphics::LastFrame();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.billboards.empty());
    for (const BillboardItem& b : list.billboards) {
        // One frame after the burst, every particle is still close to where it started.
        EXPECT_LT(Vector3::Distance(b.position, {5, 1, -2}), 0.5f);
        EXPECT_NEAR(b.color.r, 0.2f, 0.05f);
        EXPECT_NEAR(b.color.g, 0.6f, 0.05f);
        EXPECT_NEAR(b.color.b, 1.0f, 0.05f);
    }

    // Moved, a new play starts from the new place.
    effect.transform().localPosition = {-5, 0, 0};
    // Play must also drop the old particles: they are about 10 units from the new place and would
    // fail the distance check.
    effect.Play();
    engine.RunFrame();
    for (const BillboardItem& b : Graphics::LastFrame().billboards)
        EXPECT_LT(Vector3::Distance(b.position, {-5, 0, 0}), 0.5f);
}

TEST_F(ParticleEffectTest, ReplayingRepeatsTheSameParticles) {
    ParticleEffect& effect = Add(ParticleKind::Burst);
    engine.RunFrames(4);
    // This has to be a copy, because the frames run below replace the contents of LastFrame.
    std::vector<BillboardItem> first = Graphics::LastFrame().billboards;
    effect.Play();
    engine.RunFrames(4);
    const std::vector<BillboardItem>& second = Graphics::LastFrame().billboards;
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Particles are compared index by index, so their order must repeat as well as their
        // values. Both runs last 4 frames, which keeps them at the same age.
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].size, second[i].size);
    }
}

}  // namespace
