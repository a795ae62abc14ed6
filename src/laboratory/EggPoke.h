/*
 * Turns a click by pointer 0 into the Jump animation; the animator is only asked for its current
 * state, and the hop itself is started through the visual.
 */
#pragma once

#include "foundation/EnumTraits.h"
#include "laboratory/EggVisual.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/PointerEventData.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// A tap on the egg screen makes a resting egg hop.
class EggPoke : public Component {
public:
    Ref<EggVisual> visual;
    Ref<Animator> animator;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override {
        if (data.pointerId != 0)
            return;
        Animator* egg = animator.Get();
        EggVisual* shown = visual.Get();
        // During Intro or Cracking the tap does nothing, so neither is interrupted by a hop.
        if (egg != nullptr && shown != nullptr && egg->IsInState(ToString(EggAnimations::Idle)))
            shown->PlayAnimation(EggAnimations::Jump);
    }
};

}  // namespace Pelotrix
