/*
 * Builds clips from curves and events, and runs a playback over them. Advance splits a step into
 * passes, and for each one Fire calls the events it crossed before the time moves on; Apply then
 * writes the tracks at the time reached. Callbacks may restart or stop the same playback in the
 * middle of Advance, so Start raises _generation and Fire compares it after each callback. The
 * clip is borrowed, not owned, and must outlive its use.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace Pelotrix {

namespace {

// A step longer than this many passes of a looping clip drops the whole passes beyond it.
constexpr int kMaxPassesPerStep = 1000;

// Euler angles (degrees) of a rotation, the inverse of Quaternion::Euler.
Vector3 ToEuler(Quaternion q) {
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.y * q.w);
    float m10 = 2 * (q.x * q.y + q.z * q.w);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.x * q.w);
    float m20 = 2 * (q.x * q.z - q.y * q.w);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // The angles are solved for a rotation about z, then x, then y, where m12 is minus the sine of
    // x. Rounding can push it just past 1, and asin would then give NaN.
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // With x near 90 degrees either way, y and z turn about the same axis and only their
        // combination can be found, so y takes it all: angles of 90, 30, 10 come back as 90, 20,
        // 0.
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return Vector3{x, y, z} * Mathf::Rad2Deg;
}

Vector3 Evaluated(const PropertyTrack& track, float time, Vector3 current) {
    if (!track.x.empty())
        current.x = track.x.Evaluate(time);
    if (!track.y.empty())
        current.y = track.y.Evaluate(time);
    if (!track.z.empty())
        current.z = track.z.Evaluate(time);
    return current;
}

}  // namespace

AnimationClip& AnimationClip::AddTrack(PropertyTrack track) {
    tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::AddPositionTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    return AddTrack({AnimatedProperty::LocalPosition, {}, std::move(x), std::move(y), std::move(z)});
}

AnimationClip& AnimationClip::AddRotationTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    return AddTrack({AnimatedProperty::LocalRotation, {}, std::move(x), std::move(y), std::move(z)});
}

AnimationClip& AnimationClip::AddScaleTrack(AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    return AddTrack({AnimatedProperty::LocalScale, {}, std::move(x), std::move(y), std::move(z)});
}

AnimationClip& AnimationClip::AddUniformScaleTrack(const AnimationCurve& scale) {
    return AddScaleTrack(scale, scale, scale);
}

AnimationClip& AnimationClip::AddFloatTrack(std::string floatName, AnimationCurve curve) {
    return AddTrack({AnimatedProperty::Float, std::move(floatName), std::move(curve), {}, {}});
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> callback) {
    events.push_back({time, std::move(callback)});
    return *this;
}

void ClipPlayback::Start(const AnimationClip* clip) {
    // Saved first because the reset below puts the count back to 0.
    unsigned generation = _generation + 1;
    *this = ClipPlayback();
    _clip = clip;
    _generation = generation;
}

float ClipPlayback::normalizedTime() const {
    if (_clip == nullptr)
        return 0;
    if (_clip->length <= 0)
        return _finished ? 1.0f : 0.0f;
    return std::clamp(_time / _clip->length, 0.0f, 1.0f);
}

bool ClipPlayback::Fire(float from, float to, bool includeFrom) {
    const AnimationClip* clip = _clip;
    float length = std::max(clip->length, 0.0f);
    // Events in time order; equal times keep the order they were added in.
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : clip->events) {
        // An event placed outside the clip fires at the nearer end: with length 2, one at 5 fires
        // at 2.
        float t = std::clamp(e.time, 0.0f, length);
        // Leaving out `from` keeps an event from firing twice: a step ending at 0.5 fires an event
        // at 0.5, and the next step covers only later times.
        if ((includeFrom ? t >= from : t > from) && t <= to)
            due.push_back(&e);
    }
    std::stable_sort(due.begin(), due.end(), [length](const AnimationEvent* a, const AnimationEvent* b) {
        return std::clamp(a->time, 0.0f, length) < std::clamp(b->time, 0.0f, length);
    });
    unsigned generation = _generation;
    for (const AnimationEvent* e : due) {
        // A copy: the callback may replace the clip that holds it.
        std::function<void()> callback = e->callback;
        if (callback)
            callback();
        // This must come before the next element is read, since the callback may have replaced the
        // clip that the pointers lead into.
        if (_generation != generation)
            return false;
    }
    return true;
}

float ClipPlayback::Advance(float seconds) {
    if (_clip == nullptr || _finished)
        return 0;
    unsigned generation = _generation;
    float length = std::max(_clip->length, 0.0f);
    // A looping clip of length 0 would never use up the step, so it ends like a one-shot clip.
    bool looping = _clip->loop && length > 0;
    float target = _time + std::max(seconds, 0.0f);
    for (int passes = 0;; ++passes) {
        bool startOfPass = !_passStarted;
        // Set before Fire, because a callback that starts a clip resets this flag for the new one.
        _passStarted = true;
        if (!Fire(_time, std::min(target, length), startOfPass))
            return 0;
        if (target < length) {
            _time = target;
            return 0;
        }
        if (!looping) {
            _time = length;
            _finished = true;
            return target - length;
        }
        // For a looping clip of length 1 at 0.8, a step of 0.5 aims at 1.3: events up to 1 fire,
        // 0.3 is carried over, and the next round fires from 0 through 0.3 and stops there.
        target -= length;
        if (passes >= kMaxPassesPerStep)
            target = std::fmod(target, length);
        _time = 0;
        ++_pass;
        _passStarted = false;
        if (_generation != generation)
            return 0;
    }
}

void ClipPlayback::Apply(Transform* transform, std::map<std::string, float>& floats) const {
    if (_clip == nullptr)
        return;
    for (const PropertyTrack& track : _clip->tracks) {
        switch (track.property) {
            case AnimatedProperty::Float:
                floats[track.floatName] = track.x.Evaluate(_time);
                break;
            case AnimatedProperty::LocalPosition:
                if (transform != nullptr)
                    transform->localPosition = Evaluated(track, _time, transform->localPosition);
                break;
            case AnimatedProperty::LocalScale:
                if (transform != nullptr)
                    transform->localScale = Evaluated(track, _time, transform->localScale);
                break;
            case AnimatedProperty::LocalRotation:
                if (transform != nullptr) {
                    // With keys on every axis the current angles would all be overwritten, so the
                    // conversion is skipped.
                    bool allAxes = !track.x.empty() && !track.y.empty() && !track.z.empty();
                    Vector3 current = allAxes ? Vector3{} : ToEuler(transform->localRotation);
                    transform->localRotation = Quaternion::Euler(Evaluated(track, _time, current));
                }
                break;
        }
    }
}

}  // namespace Pelotrix
