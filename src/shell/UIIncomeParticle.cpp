/*
 * Places the label in its parent's space, then lets a coroutine raise and fade it over game time.
 */
#include "shell/UIIncomeParticle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

void UIIncomeParticle::MoveUp(const std::string& text) {
    MoveUpFrom(text, PointerPosition());
}

void UIIncomeParticle::MoveUpFrom(const std::string& text, Vector3 start) {
    if (Text* label = textMesh.Get())
        label->text = text;
    // Must be set before the routine starts, because Rise takes its starting point from here.
    transform().localPosition = Vector3(start.x, start.y, 0);
    StartRoutine(Rise());
}

Vector3 UIIncomeParticle::PointerPosition() const {
    // The pointer is in framebuffer pixels; the label is placed in its parent's space.
    Vector2 pointer = Input::mousePosition();
    // Dereferences the parent, so the object must have one.
    Matrix4x4 toScreen = RectTransform::ScreenMatrixOf(*transform().parent());
    return toScreen.Inverse().MultiplyPoint(Vector3(pointer.x, pointer.y, 0));
}

Routine UIIncomeParticle::Rise() {
    float t = 0;
    Vector3 start = transform().localPosition;
    // Interface space runs downwards: rising is toward smaller y.
    Vector3 end = start - Vector3(0, heigth, 0);
    for (;;) {
        // Tested before the step, so the final position stays for a frame before the object is
        // switched off.
        if (t >= 1) {
            gameObject().SetActive(false);
            co_return;
        }
        t += Time::deltaTime();
        // The curve receives the unclamped time, for example 1.03 on the last step, while the
        // position stops at `end`.
        if (CanvasGroup* group = canvasGroup.Get())
            group->alpha = animationCurve.Evaluate(t);
        transform().localPosition = Vector3::Lerp(start, end, std::min(t, 1.0f));
        co_await NextFrame();
    }
}

}  // namespace Pelotrix
