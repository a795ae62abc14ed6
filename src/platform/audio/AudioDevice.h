#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace Pelotrix {

class Engine;

using VoiceId = uint32_t;

// What a source asks of the sound output. A voice is one playing sound; the source owns the
// truth about its state (it follows game time) and tells the device each change.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A new voice, stopped. Ids start at 1 and are never 0.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts the clip from `offsetSeconds` (a resumed source continues where it paused).
    virtual void Play(VoiceId voice, const AudioClipPtr& clip, double offsetSeconds) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // 0 is the highest priority, 256 the lowest; a device with few voices keeps the important ones.
    virtual void SetPriority(VoiceId voice, int priority) = 0;
    // A silent device plays into nothing.
    virtual bool isSilent() const = 0;
    // Once a frame (see Audio::Attach): a device waiting for a clip that is still being made
    // starts it here, at the place it would have reached by now.
    virtual void Update() {}
};

// Plays into nothing; keeps each voice's last settings so tests can look at them.
class SilentAudioDevice final : public AudioDevice {
public:
    struct Voice {
        AudioClipPtr clip;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1;
        int priority = 128;
    };

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const AudioClipPtr& clip, double offsetSeconds) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPriority(VoiceId voice, int priority) override;
    bool isSilent() const override { return true; }

    // Null for a voice that does not exist (never created, or destroyed).
    const Voice* Find(VoiceId voice) const;
    int voiceCount() const;

private:
    Voice* Get(VoiceId voice);

    struct Slot {
        VoiceId id;
        Voice voice;
    };
    std::vector<Slot> _voices;
    VoiceId _nextId = 1;
};

// The device every source plays through. A silent device until the program installs another.
class Audio {
public:
    static AudioDevice& device();
    // Null restores a silent device. Voices of the old device are gone with it; sources that
    // held one make a new voice on the new device (see generation).
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    // Changes with every SetDevice.
    static unsigned generation() { return _generation; }
    // Updates the device at the start of each of the engine's frames.
    static void Attach(Engine& engine);

private:
    static inline unsigned _generation = 1;
    static std::unique_ptr<AudioDevice>& Slot();
};

}  // namespace Pelotrix
