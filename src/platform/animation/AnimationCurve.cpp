/*
 * Holds keys sorted by time and evaluates a smooth curve through them. AddKey keeps the order and
 * allows one key per time, which Evaluate relies on for its binary search and for a span above
 * zero. Before the first key and after the last, the end values hold. The factory functions build
 * two keys, or a single one when both times are equal.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Pelotrix {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys)
        AddKey(key);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
        return static_cast<int>(it - _keys.begin());
    }
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0;
    // Comparisons with NaN are false, so without this test upper_bound would return the end and b
    // would be read past the last key.
    if (std::isnan(time) || time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // The first key after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent makes the segment a step: with keys at 1 and 2, time 1.9 still gives the
    // first value and 2 gives the second.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value;

    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. From (0, 0)
    // to (2, 10) with both tangents 5, time 1 gives 1.25 + 5 - 1.25 = 5, on the straight line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve{{timeStart, valueStart, 0, 0}};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd)
        return AnimationCurve{{timeStart, valueStart, 0, 0}};
    return AnimationCurve{{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd)
        return AnimationCurve{{timeStart, value, 0, 0}};
    return AnimationCurve{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}};
}

}  // namespace Pelotrix
