/*
 * Lifts a label by `heigth` over one second from where MoveUp puts it, setting its alpha from the
 * curve, and deactivates its object on the update after the rise is complete.
 */
#include "incubation/SubstractTimeParticle.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Pelotrix::Incubator {

void SubstractTimeParticle::MoveUp(Transform& startPos) {
    _t = 0;
    _start = startPos.position();
    _end = _start + Vector3{0, heigth, 0};
    transform().SetRotation(startPos.rotation());
    transform().SetPosition(_start);
    _rising = true;
}

void SubstractTimeParticle::Update() {
    if (!_rising)
        return;
    if (_t >= 1) {
        _rising = false;
        gameObject().SetActive(false);
        return;
    }
    _t += Time::deltaTime();
    if (textMesh)
        textMesh->color = textMesh->color.WithAlpha(animationCurve.Evaluate(_t));
    // The last step can overshoot, say to 1.01; clamping ends the rise exactly at _end.
    float blend = std::clamp(_t, 0.0f, 1.0f);
    transform().SetPosition(_start + (_end - _start) * blend);
}

}  // namespace Pelotrix::Incubator
