#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Pelotrix {

// A particle effect at its object's position: one of the presets, tinted with `color`.
// Particles live in world space and advance with scaled time. Disabling the object stops the
// effect and clears its particles.
class ParticleEffect : public Renderer {
public:
    ParticleKind kind = ParticleKind::Burst;
    Color color = Color::White();
    bool playOnAwake = true;  // play each time the object becomes active, from its next frame
    bool loop = false;
    uint64_t seed = 0;  // 0: drawn from the engine's random source at the first Play

    // Starts over from the beginning with the current fields.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear` removes them.
    void Stop(bool clear = false);
    // Played and not stopped, and still emitting or showing particles.
    bool isPlaying() const;
    size_t particleCount() const { return _system ? _system->Particles().size() : 0; }

    void AppendTo(RenderList& list) const override;

protected:
    void OnEnable() override;
    void Update() override;  // starts a pending play on awake, then advances the particles
    void OnDisable() override;

private:
    std::optional<ParticleSystem> _system;
    bool _stopped = true;
    bool _playPending = false;
};

}  // namespace Pelotrix
