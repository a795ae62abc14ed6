#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

enum class ParticleKind {
    Burst,      // every particle at once, flying outwards
    Glow,       // a soft, pulsing halo that stays in place
    Sparks,     // a stream of small bright particles thrown upwards and falling
    Fireworks,  // shells rising one after another, each bursting into coloured stars
};

struct ParticleSettings {
    ParticleKind kind = ParticleKind::Burst;
    Color color = Color::White();
    Color endColor = Color::White().WithAlpha(0);  // colour at the end of a particle's life
    int count = 30;      // burst: particles; glow: alive at once; sparks: per second; fireworks: shells
    float duration = 1;  // how long emission lasts (a looping system starts over after it)
    bool loop = false;
    float lifetime = 1;  // seconds a particle lives
    float speed = 3;     // world units per second
    float size = 0.25f;  // world units
    float gravity = 0;   // downward acceleration, world units per second squared

    // Sensible defaults for each kind, ready to recolour.
    static ParticleSettings Preset(ParticleKind kind);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    Color color = Color::White();
    Color endColor = Color::White();
    bool shell = false;  // a firework shell that bursts when its life ends
};

// A CPU particle system. Its random choices come from its own generator, reseeded with the
// same seed on every Play, so a given seed and step sequence always gives the same particles.
// Particles live in world space: moving the origin moves where new ones appear.
class ParticleSystem {
public:
    explicit ParticleSystem(ParticleSettings settings = {}, uint64_t seed = 1);

    void Play();
    // Stops emitting; live particles finish their lives unless `clear` removes them at once.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }

    void Step(float dt);
    void AppendTo(RenderList& list) const;

    void SetOrigin(Vector3 origin) { _origin = origin; }
    Vector3 Origin() const { return _origin; }
    const ParticleSettings& Settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings) { _settings = settings; }
    void SetSeed(uint64_t seed) { _seed = seed; }
    const std::vector<Particle>& Particles() const { return _particles; }

    // The soft round picture particles are drawn with, registered once in the default registry.
    static TextureId SoftDiscTexture();

private:
    float Unit();  // [0, 1)
    float Between(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    Vector3 UnitSphere();  // a uniformly random unit vector
    void Spawn(int n);
    void Explode(const Particle& shell);

    ParticleSettings _settings;
    uint64_t _seed;
    std::mt19937_64 _rng;
    std::vector<Particle> _particles;
    Vector3 _origin;
    bool _emitting = false;
    float _time = 0;       // since the current cycle started
    float _emitCarry = 0;  // fractional particles owed by continuous emission
    int _shellsLaunched = 0;
};

}  // namespace Pelotrix
