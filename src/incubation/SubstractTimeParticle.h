#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"

namespace Pelotrix::Incubator {

// The label that rises from a tapped incubator, fading by its curve over one second of its
// life, then goes back to its pool by deactivating itself.
class SubstractTimeParticle : public Component {
public:
    AnimationCurve animationCurve = AnimationCurve::Linear(0, 1, 1, 0);
    Ref<Text> textMesh;
    float heigth = 10;

    void MoveUp(Transform& startPos);
    bool IsRising() const { return _rising; }

protected:
    void Update() override;

private:
    float _t = 0;
    bool _rising = false;
    Vector3 _start;
    Vector3 _end;
};

}  // namespace Pelotrix::Incubator
