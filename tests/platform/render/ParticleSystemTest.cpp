/*
 * Tests the particle simulation by itself, without an engine or scene. The tests construct a
 * system from preset settings and a seed, call Play, advance it with fixed time steps and read the
 * live particles directly. That makes the results exactly repeatable, so whole runs can be
 * compared for equality. The last test follows the particles into a render list.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"

using namespace Pelotrix;

namespace {

// Restarts the system and returns a copy of the positions after the given steps, so a result stays
// valid when the same system is played again. Positions keep the order of the particle list, which
// makes comparing two results sensitive to order too.
std::vector<Vector3> PlayFor(ParticleSystem& system, int steps, float dt = 1 / 60.0f) {
    system.Play();
    for (int i = 0; i < steps; ++i)
        system.Step(dt);
    std::vector<Vector3> positions;
    for (const Particle& p : system.Particles())
        positions.push_back(p.position);
    return positions;
}

const ParticleKind kKinds[] = {ParticleKind::Burst, ParticleKind::Glow, ParticleKind::Sparks,
                               ParticleKind::Fireworks};

}  // namespace

TEST(ParticleSystem, SameSeedSameParticles) {
    for (ParticleKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        ParticleSystem a(ParticleSettings::Preset(kind), 42), b(ParticleSettings::Preset(kind), 42);
        ParticleSystem other(ParticleSettings::Preset(kind), 43);
        std::vector<Vector3> first = PlayFor(a, 45);
        // Two empty runs would count as equal and prove nothing.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, PlayFor(b, 45));
        EXPECT_EQ(first, PlayFor(a, 45));  // Play starts the same sequence again
        EXPECT_NE(first, PlayFor(other, 45));
    }
}

TEST(ParticleSystem, OneShotKindsFinish) {
    // Glow is missing because its preset loops and would never finish.
    for (ParticleKind kind : {ParticleKind::Burst, ParticleKind::Sparks, ParticleKind::Fireworks}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ParticleSettings settings = ParticleSettings::Preset(kind);
        ParticleSystem system(settings, 1);
        EXPECT_FALSE(system.IsPlaying());
        system.Play();
        EXPECT_TRUE(system.IsPlaying());
        int frames = 0;
        // The limit of 1200 frames, or 20 seconds, keeps a system that never ends from hanging the
        // test.
        while (system.IsPlaying() && frames < 60 * 20)
            system.Step(1 / 60.0f), ++frames;
        EXPECT_FALSE(system.IsPlaying());
        // Emission lasts `duration`, and each particle (firework stars included) at most 1.2 lifetimes.
        float bound =
            settings.duration + settings.lifetime * 1.2f * (kind == ParticleKind::Fireworks ? 2 : 1);
        EXPECT_LE(frames / 60.0f, bound + 0.05f);
    }
}

TEST(ParticleSystem, BurstEmitsItsCountAtOnce) {
    ParticleSettings settings = ParticleSettings::Preset(ParticleKind::Burst);
    settings.count = 25;
    ParticleSystem system(settings, 3);
    system.SetOrigin({1, 2, 3});
    system.Play();
    // No Step has run yet, so Play itself must emit the burst, at the origin set before it.
    ASSERT_EQ(system.Particles().size(), 25u);
    for (const Particle& p : system.Particles())
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
    system.Step(0.1f);
    for (const Particle& p : system.Particles())
        EXPECT_GT(Vector3::Distance(p.position, {1, 2, 3}), 0);
}

TEST(ParticleSystem, FireworkShellsBurstIntoStars) {
    ParticleSettings settings = ParticleSettings::Preset(ParticleKind::Fireworks);
    // With a single shell, a particle count other than 1 means that it has burst.
    settings.count = 1;
    ParticleSystem system(settings, 9);
    system.Play();
    system.Step(0.01f);
    ASSERT_EQ(system.Particles().size(), 1u);
    EXPECT_TRUE(system.Particles()[0].shell);
    float rise = 0;
    for (int i = 0; i < 200 && system.Particles().size() == 1; ++i) {
        system.Step(0.01f);
        // The list is checked first because indexing an empty one is undefined. The 200 steps
        // cover at most 2 more seconds.
        rise = std::max(rise, system.Particles().empty() ? rise : system.Particles()[0].position.y);
    }
    EXPECT_GT(rise, 1);  // the shell rose before bursting
    EXPECT_GT(system.Particles().size(), 10u);
    for (const Particle& p : system.Particles())
        EXPECT_FALSE(p.shell);
}

TEST(ParticleSystem, StopAndLooping) {
    ParticleSystem glow(ParticleSettings::Preset(ParticleKind::Glow), 5);
    glow.Play();
    for (int i = 0; i < 600; ++i)
        glow.Step(1 / 60.0f);
    EXPECT_TRUE(glow.IsEmitting());  // the glow loops
    // After 10 seconds new particles and fading ones should balance, so anything between 3 and 9
    // is accepted.
    EXPECT_NEAR(static_cast<float>(glow.Particles().size()), 6.0f, 3.0f);

    glow.Stop();
    EXPECT_FALSE(glow.IsEmitting());
    EXPECT_TRUE(glow.IsPlaying());  // live particles fade out first
    for (int i = 0; i < 120; ++i)
        glow.Step(1 / 60.0f);
    EXPECT_FALSE(glow.IsPlaying());

    glow.Play();
    glow.Step(0.5f);
    // Unlike the plain Stop above, this drops live particles at once, without a further step.
    glow.Stop(true);
    EXPECT_FALSE(glow.IsPlaying());
    EXPECT_TRUE(glow.Particles().empty());
}

TEST(ParticleSystem, AppendsOneBillboardPerParticle) {
    ParticleSystem system(ParticleSettings::Preset(ParticleKind::Sparks), 2);
    system.Play();
    for (int i = 0; i < 10; ++i)
        system.Step(1 / 60.0f);
    RenderList list;
    system.AppendTo(list);
    ASSERT_EQ(list.billboards.size(), system.Particles().size());
    ASSERT_FALSE(list.billboards.empty());
    for (size_t i = 0; i < list.billboards.size(); ++i) {
        // Billboards must come out in particle order for this pairing by index to hold.
        EXPECT_EQ(list.billboards[i].position, system.Particles()[i].position);
        EXPECT_EQ(list.billboards[i].texture, ParticleSystem::SoftDiscTexture());
        EXPECT_TRUE(list.billboards[i].additive);
    }
    // Billboards carry only a texture id, so the disc must be found in the default registry for
    // them to be drawn.
    EXPECT_NE(TextureRegistry::Default().Find(ParticleSystem::SoftDiscTexture()), nullptr);
}
