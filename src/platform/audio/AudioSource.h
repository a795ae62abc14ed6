#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace Pelotrix {

// Plays a clip through the audio device. The source keeps its own account of where the clip
// is, in unscaled game time (sound, like the device, is not slowed by the time scale): a
// non-looping source stops playing once its clip's length has passed, which headless runs see
// exactly. Changes to the fields reach the device at the next Update.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    int priority = 128;  // 0 highest, 256 lowest
    float volume = 1;    // 0..1 (values outside are clamped for the device)
    bool playOnAwake = false;

    ~AudioSource() override;

    // From the beginning of the clip, also when already playing or paused.
    void Play();
    void Pause();    // only a playing source
    void UnPause();  // only a paused source; continues where it paused
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return _state == State::Paused; }
    // Seconds into the clip (0 when stopped).
    double time() const;

protected:
    void OnEnable() override;   // plays the clip when playOnAwake
    void Update() override;     // ends a finished clip, passes changed fields to the device
    void OnDisable() override;  // a disabled source stops
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    double Elapsed() const;  // since the clip started, pauses excluded
    bool Ended() const;
    void EnsureVoice();
    void ReleaseVoice();
    void PushSettings(bool force);

    State _state = State::Stopped;
    AudioClipPtr _playingClip;
    bool _playingLoop = false;
    double _startedAt = 0;  // unscaled time at which clip time 0 was (or would have been)
    double _pausedAt = 0;   // clip time at the pause
    VoiceId _voice = 0;
    unsigned _deviceGeneration = 0;
    float _pushedVolume = -1;
    int _pushedPriority = -1;
    bool _pushedLoop = false;
};

}  // namespace Pelotrix
