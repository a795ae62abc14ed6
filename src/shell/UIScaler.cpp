/*
 * Animates an object's scale from a progress of 0 (shown) to 1 (hidden). Show and Hide only flip
 * `isHidden`; Update moves the progress and Apply turns it into a scale.
 */
#include "shell/UIScaler.h"

#include <limits>

#include "foundation/MathHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIAnimation.h"

namespace Pelotrix::UI {

void UIScaler::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    // Worked out once, so later changes to `showTime` have no effect; zero or less skips the
    // division.
    _showSpeed = showTime > 0 ? 1.0f / showTime : std::numeric_limits<float>::max();
    if (isHidden)
        HideInstantly();
}

void UIScaler::Update() {
    Detail::AdvanceProgress(_showProgress, isHidden, Detail::FrameStep(useUnscaledTime), _showSpeed);
    Apply();
}

void UIScaler::Apply() {
    float a = 1 - _showProgress;
    float s = Detail::Smoothstep(a);
    Vector3 scale = maxScale * s + minScale * (1 - s);
    // The bump's input stays 0 up to a = 0.25, then climbs: a = 0.625 gives 0.5.
    if (!isHidden)
        scale *=
            1 + bounceKoef * Utils::MathHelper::LerpInvParabolaSmooth(Mathf::Clamp01((a - 0.25f) / 0.75f));
    transform().localScale = scale;
}

void UIScaler::ShowInstantly() {
    isHidden = false;
    _showProgress = 0;
    Apply();
}

void UIScaler::HideInstantly() {
    isHidden = true;
    _showProgress = 1;
    Apply();
}

}  // namespace Pelotrix::UI
