/*
 * Keeps a table of voices that make no sound, and holds the one audio device the program plays
 * through. Control calls look their voice up by id and change its recorded state; an id not in the
 * table is ignored. The silent device fills the slot until SetDevice installs another.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Pelotrix {

VoiceId SilentAudioDevice::CreateVoice() {
    // Ids count upwards and are not reused after DestroyVoice, so a stale id finds nothing.
    VoiceId id = _nextId++;
    _voices.push_back({id, {}});
    return id;
}

void SilentAudioDevice::DestroyVoice(VoiceId voice) {
    std::erase_if(_voices, [voice](const Slot& s) { return s.id == voice; });
}

// The pointer leads into the vector: use it before a voice is created or destroyed.
SilentAudioDevice::Voice* SilentAudioDevice::Get(VoiceId voice) {
    for (Slot& s : _voices)
        if (s.id == voice)
            return &s.voice;
    return nullptr;
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
    for (const Slot& s : _voices)
        if (s.id == voice)
            return &s.voice;
    return nullptr;
}

int SilentAudioDevice::voiceCount() const {
    return static_cast<int>(_voices.size());
}

void SilentAudioDevice::Play(VoiceId voice, const AudioClipPtr& clip, double /*offsetSeconds*/) {
    if (Voice* v = Get(voice)) {
        v->clip = clip;
        v->playing = true;
        v->paused = false;
    }
}

void SilentAudioDevice::Pause(VoiceId voice) {
    // A stopped voice cannot become paused.
    if (Voice* v = Get(voice); v && v->playing)
        v->paused = true;
}

void SilentAudioDevice::Resume(VoiceId voice) {
    if (Voice* v = Get(voice))
        v->paused = false;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    if (Voice* v = Get(voice)) {
        v->playing = false;
        v->paused = false;
    }
}

void SilentAudioDevice::SetLooping(VoiceId voice, bool loop) {
    if (Voice* v = Get(voice))
        v->loop = loop;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Get(voice))
        v->volume = volume;
}

void SilentAudioDevice::SetPriority(VoiceId voice, int priority) {
    if (Voice* v = Get(voice))
        v->priority = priority;
}

std::unique_ptr<AudioDevice>& Audio::Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

AudioDevice& Audio::device() {
    return *Slot();
}

void Audio::Attach(Engine& engine) {
    // Looks the device up each frame, so one installed after Attach is updated too.
    engine.AddHook(FramePhase::FrameStart, [] { device().Update(); });
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Assigning destroys the previous device, which ends references obtained from device().
    Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    ++_generation;
}

}  // namespace Pelotrix
