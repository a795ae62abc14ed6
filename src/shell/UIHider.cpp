#include "shell/UIHider.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/UIAnimation.h"

namespace Pelotrix::UI {

void UIHider::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    // A negative time gives the largest finite speed, a zero one an infinite
    // speed: both change the look in one frame.
    _alphaChangeSpeed = showTime < 0 ? std::numeric_limits<float>::max() : 1.0f / showTime;
    if (isHidden)
        HideInstantly();
}

void UIHider::Update() {
    Detail::AdvanceProgress(_currentAlpha, isHidden, Detail::FrameStep(useUnscaledTime), _alphaChangeSpeed);
    Apply();
}

void UIHider::Apply() {
    CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        return;
    float s = Detail::Smoothstep(1 - _currentAlpha);
    group->alpha = s * showAlpha + (1 - s) * hideAlpha;
    group->interactable = !isHidden;
    group->blocksRaycasts = !isHidden;
}

void UIHider::ShowInstantly() {
    isHidden = false;
    _currentAlpha = 0;
    Apply();
}

void UIHider::HideInstantly() {
    isHidden = true;
    _currentAlpha = 1;
    Apply();
}

}  // namespace Pelotrix::UI
