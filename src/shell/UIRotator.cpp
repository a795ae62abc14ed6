#include "shell/UIRotator.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIAnimation.h"

namespace Pelotrix::UI {

void UIRotator::Awake() {
    _rectTransform = GetComponent<RectTransform>();
}

void UIRotator::Update() {
    if (!isRotating)
        return;
    // Interface space runs downwards, so a positive turn about z is clockwise on screen.
    transform().Rotate(Vector3(0, 0, rotationSpeed * Detail::FrameStep(useUnscaledTime)));
}

}  // namespace Pelotrix::UI
