/*
 * Plays a clip on a device voice while working out the position from a clock of its own. While
 * playing, the position is the current time minus the start time; pausing stores it, and resuming
 * moves the start time to match. Update ends finished clips, moves to a new voice when the device
 * was replaced, and otherwise passes changed settings on. A voice id counts only together with the
 * device generation it was created under.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Pelotrix {

namespace {
double Now() {
    return Time::unscaledTimeAsDouble();
}
}  // namespace

AudioSource::~AudioSource() {
    ReleaseVoice();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject().name + "': cannot play a disabled source");
        return;
    }
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + gameObject().name + "': no clip to play");
        return;
    }
    _state = State::Playing;
    _playingClip = clip;
    _playingLoop = loop;
    _startedAt = Now();
    EnsureVoice();
    // Forced because the voice may be new and lack the settings last pushed; sent before Play so
    // that the sound starts with them.
    PushSettings(true);
    Audio::device().Play(_voice, _playingClip, 0);
}

void AudioSource::Pause() {
    if (!isPlaying())
        return;
    _pausedAt = time();
    _state = State::Paused;
    Audio::device().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_state != State::Paused)
        return;
    _state = State::Playing;
    // Started at 10 and paused at 13, the clip is at 3; resumed at 20, the start becomes 17 and
    // the position goes on from 3.
    _startedAt = Now() - _pausedAt;
    Audio::device().Resume(_voice);
}

void AudioSource::Stop() {
    if (_state == State::Stopped)
        return;
    _state = State::Stopped;
    _pausedAt = 0;
    if (_voice != 0 && _deviceGeneration == Audio::generation())
        Audio::device().Stop(_voice);
}

double AudioSource::Elapsed() const {
    return Now() - _startedAt;
}

// Read from the clock, so isPlaying turns false and time returns 0 once the length has passed,
// even before Update stops the source.
bool AudioSource::Ended() const {
    return _state == State::Playing && !_playingLoop && Elapsed() >= _playingClip->length();
}

bool AudioSource::isPlaying() const {
    return _state == State::Playing && !Ended();
}

double AudioSource::time() const {
    switch (_state) {
        case State::Stopped:
            return 0;
        case State::Paused:
            return _pausedAt;
        case State::Playing:
            break;
    }
    if (Ended())
        return 0;
    double length = _playingClip->length();
    double elapsed = Elapsed();
    // A looping clip of length 0 skips fmod, which gives NaN for a zero divisor.
    return _playingLoop && length > 0 ? std::fmod(elapsed, length) : elapsed;
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::Update() {
    if (Ended()) {
        Stop();
        return;
    }
    if (_state == State::Stopped)
        return;
    if (_deviceGeneration != Audio::generation()) {
        // The device was replaced: carry on from the same place on a voice of the new one.
        _voice = 0;
        EnsureVoice();
        PushSettings(true);
        Audio::device().Play(_voice, _playingClip, time());
        // UnPause only resumes the voice, so a paused source must already have its clip started
        // there, at the paused position.
        if (_state == State::Paused)
            Audio::device().Pause(_voice);
        return;
    }
    PushSettings(false);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    ReleaseVoice();
}

void AudioSource::EnsureVoice() {
    if (_voice != 0 && _deviceGeneration == Audio::generation())
        return;
    _voice = Audio::device().CreateVoice();
    _deviceGeneration = Audio::generation();
}

void AudioSource::ReleaseVoice() {
    if (_voice != 0 && _deviceGeneration == Audio::generation())
        Audio::device().DestroyVoice(_voice);
    // Zero makes a second release do nothing, as when the destructor follows OnDestroy.
    _voice = 0;
}

void AudioSource::PushSettings(bool force) {
    // With a 2 s clip begun 5 s ago, time() gives 1 as long as _playingLoop is still true, so the
    // start moves to 1 s ago. Left at 5 s, the clip would count as ended at once.
    if (_state == State::Playing && loop != _playingLoop) {
        // Looping switched off keeps the position within the current pass.
        if (!loop)
            _startedAt = Now() - time();
        _playingLoop = loop;
    }
    AudioDevice& device = Audio::device();
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (force || clamped != _pushedVolume) {
        device.SetVolume(_voice, clamped);
        _pushedVolume = clamped;
    }
    int clampedPriority = std::clamp(priority, 0, 256);
    if (force || clampedPriority != _pushedPriority) {
        device.SetPriority(_voice, clampedPriority);
        _pushedPriority = clampedPriority;
    }
    if (force || _playingLoop != _pushedLoop) {
        device.SetLooping(_voice, _playingLoop);
        _pushedLoop = _playingLoop;
    }
}

}  // namespace Pelotrix
