#pragma once

#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class CanvasGroup;
class RectTransform;
class Text;

// A rising income label ("+" and an amount) that fades along `animationCurve` and returns
// itself to its pool by deactivating when done.
class UIIncomeParticle : public Component {
public:
    AnimationCurve animationCurve = AnimationCurve::Linear(0, 1, 1, 0);  // alpha over time
    Ref<RectTransform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
    float heigth = 10;  // rise distance
    Ref<Text> textMesh;

    // Shows `text` at the pointer and rises for one second of game time.
    void MoveUp(const std::string& text);
    // The same from `start`, a point of the parent's space.
    void MoveUpFrom(const std::string& text, Vector3 start);
    // The pointer as a point of the parent's space.
    Vector3 PointerPosition() const;

private:
    Routine Rise();
};

}  // namespace Pelotrix
