/*
 * Plays one named clip at a time on its object through a ClipPlayback. Play points the playback at
 * a clip, Update scales the frame time, and Step advances the clip and applies the pose. The
 * playback keeps only a pointer, so the clip must stay in place in _clips or _looped while it
 * runs.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace Pelotrix {

void Animation::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // The playback may point into the map entry that is about to be overwritten, so it is let go
    // first.
    if (_playing == name)
        Stop();
    _clips[name] = std::move(clip);
}

bool Animation::Play(const std::string& name) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': no clip named '" + name + "'");
        return false;
    }
    return Play(name, it->second.loop);
}

bool Animation::Play(const std::string& name, bool loop) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        Debug::LogWarning("Animation on '" + gameObject().name + "': no clip named '" + name + "'");
        return false;
    }
    _playing = name;
    if (it->second.loop == loop) {
        _playback.Start(&it->second);
    } else {
        _looped = it->second;
        _looped.loop = loop;
        _playback.Start(&_looped);
    }
    return true;
}

void Animation::Stop() {
    // A null Start still raises the generation, which tells an Advance in progress that an event
    // stopped the clip.
    _playback.Start(nullptr);
    _playing.clear();
}

float Animation::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void Animation::Start() {
    if (!isPlaying() && !playAutomatically.empty())
        Play(playAutomatically);
}

void Animation::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * std::max(speed, 0.0f));
}

void Animation::Step(float seconds) {
    // A finished one-shot clip is still active, so its last pose is written again on each step
    // until Stop or another Play.
    if (!_playback.active())
        return;
    const AnimationClip* clip = _playback.clip();
    _playback.Advance(seconds);
    // An event that played another clip or stopped this one leaves the pose to the next step.
    if (_playback.clip() == clip)
        _playback.Apply(&transform(), _floats);
}

}  // namespace Pelotrix
