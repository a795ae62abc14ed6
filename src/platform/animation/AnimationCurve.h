#pragma once

#include <initializer_list>
#include <limits>
#include <vector>

namespace Pelotrix {

// One key of a curve. The tangents are slopes (value per second) on each side of the key; an
// infinite tangent holds the previous value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    static constexpr float Step = std::numeric_limits<float>::infinity();
};

// A curve of keys joined by cubic Hermite segments. Before the first key it keeps the first
// key's value, after the last key the last key's value; a curve without keys is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Inserts in time order; a key at the time of an existing key replaces it. Returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }
    // Time of the last key (0 without keys): the duration a curve starting at 0 spans.
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    float Evaluate(float time) const;

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: starts and arrives slowly (a smoothstep between the two keys).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // The same value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    std::vector<Keyframe> _keys;  // strictly increasing times
};

}  // namespace Pelotrix
