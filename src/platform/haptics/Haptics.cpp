/*
 * Sends haptic patterns to the backend of the current service set, which starts out as one that
 * only records them. The screen-cue backend also logs each pattern and keeps it with its start
 * time, from which ShakeOffset computes a fading tremble. Nothing is updated per frame: a cue's
 * age comes from the unscaled clock on each read, so a time scale of 0 doesn't freeze it.
 */
#include "platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace Pelotrix {

std::string_view HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return "Selection";
        case HapticPattern::Success:
            return "Success";
        case HapticPattern::Warning:
            return "Warning";
        case HapticPattern::Failure:
            return "Failure";
        case HapticPattern::LightImpact:
            return "LightImpact";
        case HapticPattern::MediumImpact:
            return "MediumImpact";
        case HapticPattern::HeavyImpact:
            return "HeavyImpact";
        case HapticPattern::RigidImpact:
            return "RigidImpact";
        case HapticPattern::SoftImpact:
            return "SoftImpact";
        case HapticPattern::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, since the switch has no default.
    return "Unknown";
}

void RecordingHapticsBackend::Play(HapticPattern pattern) {
    _played.push_back(pattern);
}

// Swapping empties the record, so each pattern is handed out once.
std::vector<HapticPattern> RecordingHapticsBackend::TakePlayed() {
    std::vector<HapticPattern> out;
    out.swap(_played);
    return out;
}

// The upper limit of one cue's swing on each axis, before ShakeOffset fades it. A strength of 0
// keeps a pattern from becoming a cue at all.
float ScreenCueHapticsBackend::Strength(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
            return 2;
        case HapticPattern::LightImpact:
            return 3;
        case HapticPattern::SoftImpact:
            return 4;
        case HapticPattern::Success:
            return 5;
        case HapticPattern::MediumImpact:
            return 6;
        case HapticPattern::Warning:
            return 7;
        case HapticPattern::RigidImpact:
            return 8;
        case HapticPattern::Failure:
            return 9;
        case HapticPattern::HeavyImpact:
            return 11;
        case HapticPattern::None:
            return 0;
    }
    return 0;
}

float ScreenCueHapticsBackend::Duration(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection:
        case HapticPattern::LightImpact:
        case HapticPattern::RigidImpact:
            return 0.15f;  // short and crisp
        case HapticPattern::SoftImpact:
        case HapticPattern::MediumImpact:
            return 0.2f;
        case HapticPattern::HeavyImpact:
        case HapticPattern::Success:
        case HapticPattern::Warning:
        case HapticPattern::Failure:
            return 0.3f;  // two or three beats
        case HapticPattern::None:
            return 0;
    }
    return 0;
}

void ScreenCueHapticsBackend::Play(HapticPattern pattern) {
    RecordingHapticsBackend::Play(pattern);
    Debug::Log("Haptic: " + std::string(HapticPatternName(pattern)));
    double now = Time::unscaledTimeAsDouble();
    // Expired cues are dropped here because ShakeOffset is const and can only skip them. Both use
    // the same limit: a cue is over once its age reaches its duration.
    std::erase_if(_cues, [now](const Cue& c) { return now - c.start >= Duration(c.pattern); });
    if (Strength(pattern) > 0)
        _cues.push_back({pattern, now});
}

Vector2 ScreenCueHapticsBackend::ShakeOffset() const {
    double now = Time::unscaledTimeAsDouble();
    Vector2 offset;
    for (const Cue& cue : _cues) {
        float duration = Duration(cue.pattern);
        float t = static_cast<float>(now - cue.start);
        // A negative age would push the envelope above 1. The upper test also keeps a zero
        // duration from reaching the division below.
        if (t < 0 || t >= duration)
            continue;
        float u = t / duration;
        // Falls off to zero at the end; the notification patterns beat two or three times.
        float envelope = (1 - u) * (1 - u);
        switch (cue.pattern) {
            case HapticPattern::Success:
            case HapticPattern::Warning:
                // The cosine term is 1 at u = 0, 0.5 and 1 and drops to 0 between them, so the
                // factor moves between 1 and 0.5. A Warning at u = 0.25 gets 7 * 0.5625 * 0.5,
                // about 1.97.
                envelope *= 0.5f + 0.5f * std::abs(std::cos(2 * Mathf::PI * u));
                break;
            case HapticPattern::Failure:
                // Here the peaks lie at u = 0, 1/3, 2/3 and 1, one more beat than above.
                envelope *= 0.5f + 0.5f * std::abs(std::cos(3 * Mathf::PI * u));
                break;
            default:
                break;
        }
        float amplitude = Strength(cue.pattern) * envelope;
        // About 30 swings a second, x and y out of step, so the picture trembles.
        float phase = 2 * Mathf::PI * 30 * t;
        // The y swing runs 1.3 times as fast and starts 1 radian ahead, so the motion doesn't
        // follow a straight line. Overlapping cues add up, so the sum can exceed the strength of a
        // single one.
        offset += Vector2{std::sin(phase), std::sin(phase * 1.3f + 1.0f)} * amplitude;
    }
    return offset;
}

// Looked up on every call. Don't hold on to the reference: SetBackend destroys the backend it
// replaces, along with its record and cues.
HapticsBackend& Haptics::backend() {
    return *Platform::Services::Current().haptics;
}

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Null selects a recording backend, so backend() has an object to dereference after this call.
    Platform::Services::Current().haptics =
        backend ? std::move(backend) : std::make_unique<RecordingHapticsBackend>();
}

void Haptics::Play(HapticPattern pattern) {
    backend().Play(pattern);
}

Vector2 Haptics::ShakeOffset() {
    return backend().ShakeOffset();
}

std::vector<HapticPattern> Haptics::TakePlayed() {
    // The screen-cue backend matches too, as it builds on the recording one. Other backends give
    // an empty list.
    if (auto* recording = dynamic_cast<RecordingHapticsBackend*>(&backend()))
        return recording->TakePlayed();
    return {};
}

}  // namespace Pelotrix
