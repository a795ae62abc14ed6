#include "platform/render/ParticleEffect.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

void ParticleEffect::Play() {
    ParticleSettings settings = ParticleSettings::Preset(kind);
    settings.color = color;
    settings.endColor = color.WithAlpha(0);
    settings.loop = loop;
    if (seed == 0) {
        // Drawn once, so that every later Play of this effect repeats the same particles.
        do
            seed = Random::Generator()();
        while (seed == 0);
    }
    if (!_system)
        _system.emplace(settings, seed);
    _system->SetSettings(settings);
    _system->SetSeed(seed);
    _system->SetOrigin(transform().position());
    _system->Play();
    _stopped = false;
    _playPending = false;
}

void ParticleEffect::Stop(bool clear) {
    _stopped = true;
    _playPending = false;
    if (_system)
        _system->Stop(clear);
}

bool ParticleEffect::isPlaying() const {
    return !_stopped && _system && _system->IsPlaying();
}

void ParticleEffect::OnEnable() {
    Renderer::OnEnable();
    // Waits for the next Update so that fields set right after AddComponent still apply; an
    // effect already played while its object was being built is not restarted.
    _playPending = !isPlaying();
}

void ParticleEffect::Update() {
    if (_playPending && playOnAwake)
        Play();
    _playPending = false;
    if (!_system)
        return;
    _system->SetOrigin(transform().position());
    _system->Step(Time::deltaTime());
}

void ParticleEffect::OnDisable() {
    Stop(true);
    Renderer::OnDisable();
}

void ParticleEffect::AppendTo(RenderList& list) const {
    if (_system)
        _system->AppendTo(list);
}

}  // namespace Pelotrix
