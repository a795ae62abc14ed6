#pragma once

#include <map>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace Pelotrix {

// A clip player: named clips, one playing at a time, once or looping. It writes the playing
// clip's tracks to this object's transform each Update and calls its events. A one-shot clip
// stops playing at its end and leaves its last pose.
class Animation : public Component {
public:
    float speed = 1;
    bool useUnscaledTime = false;
    // Played when the component starts, if it names a clip.
    std::string playAutomatically;

    // Adding a name again replaces that clip (and stops it if it was playing).
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const { return _clips.count(name) != 0; }

    // Starts the clip from its beginning, looping as the clip says or as `loop` overrides.
    // An unknown name is logged and changes nothing.
    bool Play(const std::string& name);
    bool Play(const std::string& name, bool loop);
    void Stop();

    bool isPlaying() const { return _playback.active() && !_playback.finished(); }
    bool IsPlaying(const std::string& name) const { return isPlaying() && _playing == name; }
    const std::string& playingClipName() const { return _playing; }
    float normalizedTime() const { return _playback.normalizedTime(); }
    float GetFloat(const std::string& name) const;

    void Step(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    std::map<std::string, AnimationClip> _clips;
    AnimationClip _looped;  // a copy of the clip when Play overrides its looping
    std::map<std::string, float> _floats;
    std::string _playing;
    ClipPlayback _playback;
};

}  // namespace Pelotrix
