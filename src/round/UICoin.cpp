/*
 * Moves a coin towards each destination in turn, covering a fraction of the remaining way per
 * frame along an arc around the world origin, and destroys its object when none is left.
 */
#include "round/UICoin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Pelotrix::UI {

namespace {

// Turns the direction by angle and changes the length linearly.
Vector3 SlerpVectors(Vector3 from, Vector3 to, float t) {
    float fromLength = from.Magnitude(), toLength = to.Magnitude();
    float length = fromLength + (toLength - fromLength) * t;
    if (fromLength <= 0 || toLength <= 0)
        return Vector3::Lerp(from, to, t);
    Vector3 a = from * (1 / fromLength), b = to * (1 / toLength);
    float cosine = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    if (angle < 1e-5f)
        return Vector3::Lerp(from, to, t);
    Vector3 axis = Vector3::Cross(a, b);
    if (axis.SqrMagnitude() < 1e-12f)  // opposite directions: no plane to turn in
        return Vector3::Lerp(from, to, t);
    float s = std::sin(angle);
    // From (2, 0) to (0, 4) at t = 0.5 both weights are 0.707 and the length is 3, which gives
    // about (2.12, 2.12).
    Vector3 direction = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    return direction * length;
}

}  // namespace

void UICoin::Update() {
    // ShouldAnimate holds the coin only while it has destinations; with an empty list the update
    // goes on and destroys it.
    if (!ShouldAnimate && !_destinations.empty())
        return;
    if (_currentDestinationIndex >= static_cast<int>(_destinations.size())) {
        Object::Destroy(&gameObject());
        return;
    }
    Vector2 destination = _destinations[static_cast<size_t>(_currentDestinationIndex)];
    Vector3 target(destination.x, destination.y, 0);
    // Speed 5 with a 0.02 s frame covers a tenth; the cap stops a long frame from overshooting.
    float factor = std::min(speed * Time::deltaTime(), 1.0f);
    Vector3 next = SlerpVectors(transform().position(), target, factor);
    transform().SetPosition(next);
    if (Vector3::Distance(next, target) <= kArrivalDistance)
        ++_currentDestinationIndex;
}

}  // namespace Pelotrix::UI
