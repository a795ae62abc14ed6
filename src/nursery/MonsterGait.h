#pragma once

#include <optional>

#include "foundation/MonsterClips.h"
#include "foundation/MonsterModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// Plays the model's walk while it heads for a target and its idle while it rests ("IsMoving"
// is true while resting).
class MonsterGait : public Component {
protected:
    void Start() override {
        _animator = GetComponent<Animator>();
        _model = GetComponent<MonsterModel>();
    }
    void LateUpdate() override {
        Animator* animator = _animator.Get();
        MonsterModel* model = _model.Get();
        if (animator == nullptr || model == nullptr)
            return;
        bool resting = animator->GetBool("IsMoving");
        if (_shown && *_shown == resting)
            return;
        _shown = resting;
        model->Play(resting ? MonsterClips::Idle : MonsterClips::Walk);
    }

private:
    Ref<Animator> _animator;
    Ref<MonsterModel> _model;
    std::optional<bool> _shown;
};

}  // namespace Pelotrix
