#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/math/Math.h"

namespace Pelotrix {

class Transform;

// What a property track writes.
enum class AnimatedProperty {
    LocalPosition,
    LocalRotation,  // Euler angles in degrees
    LocalScale,
    Float,  // a named value the owner reads back from the player
};

// Curves over the clip's own time (seconds from its start). A vector track writes only the
// axes whose curve has keys, so a wobble can turn z and leave x and y as authored.
struct PropertyTrack {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string floatName;   // AnimatedProperty::Float only
    AnimationCurve x, y, z;  // a float track uses x
};

// A callback at a fixed time of a clip.
struct AnimationEvent {
    float time = 0;
    std::function<void()> callback;
};

// A clip: how long one pass lasts, whether it starts over at its end, the tracks it moves and
// the events it calls. Both the state machine (Animator) and the clip player (Animation) play it.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds of one pass
    bool loop = false;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip& AddTrack(PropertyTrack track);
    // An empty curve leaves its axis alone.
    AnimationClip& AddPositionTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z);
    AnimationClip& AddRotationTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z);
    AnimationClip& AddScaleTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z);
    // The same curve on all three scale axes.
    AnimationClip& AddUniformScaleTrack(const AnimationCurve& scale);
    AnimationClip& AddFloatTrack(std::string name, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::function<void()> callback);
};

// One pass-by-pass run through a clip. Advance moves the time on, calls every event whose time
// the step crossed (each once per pass, however long the step), starts a looping clip over and
// stops a one-shot clip at its end.
class ClipPlayback {
public:
    // Starts the clip at time 0; its events at time 0 fire with the first Advance.
    void Start(const AnimationClip* clip);
    void Clear() { *this = ClipPlayback(); }

    // Returns the seconds left over when a one-shot clip ended in this step (0 otherwise), so a
    // following state can use them. Events may start another clip on this playback; Advance
    // stops at once when that happens.
    float Advance(float seconds);

    // Writes the tracks at the current time to the transform and the float table.
    void Apply(Transform* transform, std::map<std::string, float>& floats) const;

    const AnimationClip* clip() const { return _clip; }
    float time() const { return _time; }         // seconds into the current pass
    float normalizedTime() const;                // 0..1 within the current pass
    int pass() const { return _pass; }           // completed passes of a looping clip
    bool finished() const { return _finished; }  // a one-shot clip reached its end
    bool active() const { return _clip != nullptr; }

private:
    // Fires the events in [from, to] (from inclusive only at the start of a pass). Returns false
    // when an event replaced the clip.
    bool Fire(float from, float to, bool includeFrom);

    const AnimationClip* _clip = nullptr;
    unsigned _generation = 0;  // bumped by every Start, so Advance sees a restart from an event
    float _time = 0;
    int _pass = 0;
    bool _passStarted = false;  // events at time 0 of the current pass have fired
    bool _finished = false;
};

}  // namespace Pelotrix
