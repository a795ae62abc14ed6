/*
 * Drives the object's scale from a progress value that climbs from 0 to 1 at `_bounceSpeed`, fixed
 * once in Awake, then restarts. Switching `isBouncing` off leaves the scale where it was.
 */
#include "shell/UIBouncer.h"

#include "foundation/MathHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIAnimation.h"

namespace Pelotrix::UI {

void UIBouncer::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    _bounceSpeed = bounceTime > 0 ? 1.0f / bounceTime : 0.0f;
}

void UIBouncer::Update() {
    if (!isBouncing)
        return;
    float step = Detail::FrameStep(useUnscaledTime);
    if (_isGrowing) {
        if (!(_bounceProgress > 1)) {
            _bounceProgress += step * _bounceSpeed;
            if (_bounceProgress > 1) {
                _bounceProgress = 0;
                _isGrowing = false;
            }
        }
    } else if (!(_bounceProgress < 0)) {
        _bounceProgress -= step * _bounceSpeed;
        if (_bounceProgress < 0) {
            _bounceProgress = 0;
            _isGrowing = true;
        }
    }
    // The shrinking phase starts at 0, so it lasts one frame: a rest between
    // pulses.
    float factor = 1;
    // The curve's input falls from 1 to 0 over the first three quarters of the pulse, then stays
    // at 0: progress 0.375 gives (0.625 - 0.25) / 0.75 = 0.5, and 0.9 is clamped to 0.
    if (_isGrowing)
        factor += bounceKoef * Utils::MathHelper::LerpInvParabolaSmooth(
                                   Mathf::Clamp01((1 - _bounceProgress - 0.25f) / 0.75f));
    transform().localScale = Vector3::One() * factor;
}

}  // namespace Pelotrix::UI
