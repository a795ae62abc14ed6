#pragma once

#include <memory>

#include "platform/audio/AudioDevice.h"

namespace Pelotrix {

// Sound through OpenAL: one AL source per voice, one AL buffer per clip (kept while the device
// lives). When every AL source is taken, a new voice takes one from a stopped voice or from
// the least important playing one, if that one is less important than itself. A clip still
// being made (AudioClip::MadeLater) is made on a worker thread; its voice starts once it is.
class OpenAlDevice final : public AudioDevice {
public:
    // Null when OpenAL finds no sound device.
    static std::unique_ptr<OpenAlDevice> Open();
    ~OpenAlDevice() override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, const AudioClipPtr& clip, double offsetSeconds) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPriority(VoiceId voice, int priority) override;
    bool isSilent() const override { return false; }
    void Update() override;

    // AL sources held by voices now.
    int sourceCount() const;
    // Whether the voice waits for its clip to be made before it plays.
    bool IsWaiting(VoiceId voice) const;
    // Whether OpenAL itself reports the voice's source as playing.
    bool IsSourcePlaying(VoiceId voice) const;

private:
    struct Impl;
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// The play build's sound output: OpenAL, or, when it finds no device, a silent device after
// one log line that says so.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace Pelotrix
