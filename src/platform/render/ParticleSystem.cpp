/*
 * Simulates short-lived particles on the CPU and turns them into camera-facing billboards. Play
 * resets the run, Step moves and retires particles before emitting new ones, and AppendTo reads
 * the result without changing it. Emission starts with Play, so a system that was not played has
 * nothing to step. Random values come from one generator that Play reseeds, so the same seed,
 * settings, origin and steps repeat the same effect.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/Image.h"

namespace Pelotrix {

ParticleSettings ParticleSettings::Preset(ParticleKind kind) {
    ParticleSettings s;
    s.kind = kind;
    // The count means something different for each kind: particles at once for Burst, particles
    // per lifetime for Glow (6 / 1.2 = 5 a second), particles per second for Sparks, and shells
    // per duration for Fireworks (one each 0.4 s). ParticleEffect::Play replaces the colours and
    // the loop flag chosen here with its own.
    switch (kind) {
        case ParticleKind::Burst:
            s.count = 40, s.lifetime = 0.8f, s.speed = 3, s.size = 0.25f, s.gravity = 2;
            break;
        case ParticleKind::Glow:
            s.count = 6, s.lifetime = 1.2f, s.speed = 0.1f, s.size = 1.2f, s.loop = true;
            s.color = Color(1, 0.9f, 0.5f, 0.6f), s.endColor = Color(1, 0.9f, 0.5f, 0);
            break;
        case ParticleKind::Sparks:
            s.count = 60, s.duration = 0.6f, s.lifetime = 0.7f, s.speed = 4, s.size = 0.08f, s.gravity = 9;
            s.color = Color(1, 0.85f, 0.3f, 1), s.endColor = Color(1, 0.3f, 0.1f, 0);
            break;
        case ParticleKind::Fireworks:
            s.count = 4, s.duration = 1.6f, s.lifetime = 1.1f, s.speed = 6, s.size = 0.14f, s.gravity = 3;
            break;
    }
    return s;
}

ParticleSystem::ParticleSystem(ParticleSettings settings, uint64_t seed)
    : _settings(settings), _seed(seed), _rng(seed) {}

// Keeps the top 24 bits of a 64-bit draw, as many as a float holds exactly, and divides by 2^24.
// The result is at least 0 and stays below 1.
float ParticleSystem::Unit() {
    return static_cast<float>(_rng() >> 40) * (1.0f / 16777216.0f);
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere, without
// crowding at the poles. The max guards the square root against a tiny negative from rounding.
Vector3 ParticleSystem::UnitSphere() {
    float z = Between(-1, 1), phi = Between(0, 2 * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

void ParticleSystem::Play() {
    // Reseeding is what makes a replay identical; without it the generator would go on from where
    // the last run ended.
    _rng.seed(_seed);
    _particles.clear();
    _emitting = true;
    _time = 0;
    _emitCarry = 0;
    _shellsLaunched = 0;
    // A burst is emitted here at once, because Step emits for this kind only when the effect
    // loops.
    if (_settings.kind == ParticleKind::Burst)
        Spawn(_settings.count);
}

// Without clear, live particles go on in Step, and a shell already in flight still explodes.
void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear)
        _particles.clear();
}

// Each random draw advances the shared generator, so adding or reordering draws changes the look
// of existing seeds.
void ParticleSystem::Spawn(int n) {
    const ParticleSettings& s = _settings;
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = _origin;
        p.color = s.color;
        p.endColor = s.endColor;
        p.rotation = Between(0, 360);
        switch (s.kind) {
            case ParticleKind::Burst:
                p.velocity = UnitSphere() * (s.speed * Between(0.5f, 1));
                p.lifetime = s.lifetime * Between(0.7f, 1);
                p.size = s.size * Between(0.7f, 1.3f);
                p.spin = Between(-180, 180);
                break;
            case ParticleKind::Glow:
                p.position = _origin + UnitSphere() * (s.size * 0.1f);
                p.velocity = UnitSphere() * s.speed;
                p.lifetime = s.lifetime * Between(0.8f, 1.2f);
                p.size = s.size * Between(0.8f, 1.2f);
                p.spin = Between(-30, 30);
                break;
            case ParticleKind::Sparks: {
                Vector3 d = UnitSphere();
                // Before normalising, y is at least 0.8 while the sideways part is at most 1, so
                // no spark leaves at less than about 38 degrees above the horizontal.
                d.y = std::abs(d.y) + 0.8f;  // mostly upwards
                p.velocity = d.Normalized() * (s.speed * Between(0.6f, 1.1f));
                p.lifetime = s.lifetime * Between(0.6f, 1);
                p.size = s.size * Between(0.6f, 1.2f);
                break;
            }
            case ParticleKind::Fireworks: {
                // This flag makes Step explode the particle when its life ends and keeps its size
                // constant in AppendTo.
                p.shell = true;
                p.velocity = Vector3{Between(-0.15f, 0.15f), 1, Between(-0.15f, 0.15f)}.Normalized() *
                             (s.speed * Between(0.9f, 1.1f));
                p.lifetime = s.lifetime * Between(0.8f, 1);
                p.size = s.size * 0.8f;
                // With equal start and end colours the shell does not fade while it rises.
                p.endColor = s.color;
                break;
            }
        }
        _particles.push_back(p);
    }
}

void ParticleSystem::Explode(const Particle& shell) {
    const ParticleSettings& s = _settings;
    // A white firework gets a random hue per shell; a coloured one stays near its colour.
    bool anyHue = s.color.r > 0.95f && s.color.g > 0.95f && s.color.b > 0.95f;
    // One hue is drawn per shell so that its stars match, each straying by up to 0.05.
    float hue = Unit();
    constexpr int kStars = 36;
    for (int i = 0; i < kStars; ++i) {
        Particle p;
        p.position = shell.position;
        // Stars keep a fifth of the shell's motion, so the ball drifts onwards. At the preset
        // speed of 6 their own speed lies between 2.16 and 2.7.
        p.velocity = shell.velocity * 0.2f + UnitSphere() * (s.speed * 0.45f * Between(0.8f, 1));
        p.lifetime = s.lifetime * Between(0.8f, 1.2f);
        p.size = s.size * Between(0.8f, 1.2f);
        p.color = anyHue ? Color::FromHsv(hue + Between(-0.05f, 0.05f), 0.8f, 1) : s.color;
        p.endColor = p.color.WithAlpha(0);
        _particles.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0)
        return;
    const ParticleSettings& s = _settings;

    // Expiring shells are copied out because Explode appends to _particles, which could move the
    // elements while the loop still refers to them.
    std::vector<Particle> bursting;
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so the path depends slightly on the step length.
        p.velocity.y -= s.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        if (p.shell && p.age >= p.lifetime)
            bursting.push_back(p);
    }
    // Erasing comes before exploding, so new stars are not moved or aged until the next step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (const Particle& shell : bursting)
        Explode(shell);

    // This check comes after the movement so that particles finish their lives once emission has
    // ended.
    if (!_emitting)
        return;
    _time += dt;
    switch (s.kind) {
        case ParticleKind::Burst:
            break;
        case ParticleKind::Glow: {
            // The fraction left over is carried to the next step, otherwise short frames would
            // emit nothing. At 5 a second, a step of 0.1 s adds 0.5, so a particle appears every
            // second step. The max avoids dividing by a zero lifetime.
            _emitCarry += dt * s.count / std::max(s.lifetime, 0.01f);
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= n;
            Spawn(n);
            break;
        }
        case ParticleKind::Sparks: {
            // With a count of 60, a step of 0.025 s adds 1.5: one spark now, and two in the next
            // step.
            _emitCarry += dt * s.count;
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= n;
            Spawn(n);
            break;
        }
        case ParticleKind::Fireworks: {
            float interval = s.count > 0 ? s.duration / s.count : s.duration;
            // Launch times are multiples of the interval, 0, 0.4, 0.8 and 1.2 s for the preset, so
            // the first shell leaves in the first step. The loop launches several at once after a
            // long step.
            while (_shellsLaunched < s.count && _time >= interval * _shellsLaunched) {
                Spawn(1);
                ++_shellsLaunched;
            }
            break;
        }
    }
    if (_time >= s.duration) {
        if (s.loop) {
            // Subtracting instead of resetting keeps the overshoot, so the cycles do not drift.
            _time -= s.duration;
            _shellsLaunched = 0;
            if (s.kind == ParticleKind::Burst)
                Spawn(s.count);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::AppendTo(RenderList& list) const {
    TextureId disc = SoftDiscTexture();
    bool additive = _settings.kind != ParticleKind::Burst;
    for (const Particle& p : _particles) {
        // Age as a fraction of life, 0 at birth; a zero lifetime counts as finished instead of
        // dividing by zero.
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        BillboardItem item;
        item.position = p.position;
        float scale = 1;
        // A glow grows from 0.7 to 1.2 of its size, shells keep theirs, and the rest shrink to
        // 0.4.
        if (_settings.kind == ParticleKind::Glow) {
            scale = 0.7f + 0.5f * t;
        } else if (!p.shell) {
            scale = 1 - 0.6f * t;
        }
        item.size = {p.size * scale, p.size * scale};
        item.rotation = p.rotation;
        Color c = Color::Lerp(p.color, p.endColor, t);
        // Replaces the interpolated alpha, so the end colour's alpha has no effect on a glow. A
        // start alpha of 0.6 is reached at half life.
        if (_settings.kind == ParticleKind::Glow)
            c.a = p.color.a * std::sin(Mathf::PI * t);  // fades in and out
        item.color = c;
        item.texture = disc;
        item.additive = additive;
        list.billboards.push_back(item);
    }
}

TextureId ParticleSystem::SoftDiscTexture() {
    return TextureRegistry::Default().Memo("particle-soft-disc", [] {
        constexpr int n = 64;
        Image image(n, n, Color::White().WithAlpha(0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance from the centre, scaled so that 1 is the circle touching the sides; the
                // corners lie beyond it and become transparent.
                float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
                float a = Mathf::Clamp01(1 - d);
                // The smoothstep curve is flat at both ends, so the disc has no visible rim: a =
                // 0.25 gives about 0.16 and 0.5 gives 0.5. Colour stays white throughout, leaving
                // the tint to each billboard.
                image.SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        return image;
    });
}

}  // namespace Pelotrix
