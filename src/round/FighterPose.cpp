/*
 * Turns the state of a fighter's controller, unit and slider into what is seen, without writing
 * back to them. MobPose works out the body's whole local transform anew in every Update.
 * MonsterPose acts only when the state changes and leaves the motion to a clip player, while
 * WorldBar resizes its strip in each LateUpdate.
 */
#include "round/FighterPose.h"

#include <cmath>

#include "foundation/MonsterClips.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "round/Unit.h"

namespace Pelotrix::Units {

// Update adds its offsets to this rest pose, not to the last frame's pose, so they never pile up.
void MobPose::Start() {
    _base = transform().localPosition;
    _baseScale = transform().localScale;
}

void MobPose::Update() {
    Animator* controller = animator.Get();
    if (controller == nullptr)
        return;
    float t = Time::time();
    const std::string& state = controller->currentStateName();
    Vector3 position = _base;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = _baseScale;
    if (state == "Walk") {
        // The absolute value turns the sine into hops from 0 to 0.12 above the rest height, one
        // about every 0.29 seconds.
        position.y += 0.12f * std::abs(std::sin(t * 11));
    } else if (state == "Attack") {
        // The lunge is 0 at the start of the attack, full at half time (0.35 forward, tilted 25
        // degrees) and back near 0 at its end.
        float lunge = std::sin(controller->normalizedTime() * 3.14159f);
        position.z += 0.35f * lunge;
        rotation = Quaternion::Euler(25 * lunge, 0, 0);
    } else if (state == "Die") {
        rotation = Quaternion::Euler(85, 0, 0);
        position.y = _base.y * 0.45f;
    } else {
        float breath = 1 + 0.04f * std::sin(t * 3);
        scale = Vector3(_baseScale.x * breath, _baseScale.y / breath, _baseScale.z * breath);
    }
    transform().localPosition = position;
    transform().localRotation = rotation;
    transform().localScale = scale;
}

void MonsterPose::LateUpdate() {
    Animator* controller = animator.Get();
    Transform* pose = model.Get();
    Unit* fighter = unit.Get();
    if (controller == nullptr || pose == nullptr || fighter == nullptr)
        return;
    std::string state = controller->currentStateName();
    if (fighter->UnitState == UnitState::Chill)
        state = MonsterClips::Victory;
    // Without this return the clip would be started again every frame.
    if (state == _shown)
        return;
    _shown = state;
    Animation* player = clips.Get();
    if (state == "Die") {
        pose->localRotation = Quaternion::Euler(-85, 0, 0);
        if (player != nullptr)
            player->Play(MonsterClips::Idle);
        return;
    }
    pose->localRotation = Quaternion::Identity();
    if (player == nullptr)
        return;
    player->Play(state == "Walk"                  ? MonsterClips::Walk
                 : state == "Attack"              ? MonsterClips::Attack
                 : state == MonsterClips::Victory ? MonsterClips::Victory
                                                  : MonsterClips::Idle);
}

void WorldBar::LateUpdate() {
    Slider* bar = slider.Get();
    Transform* strip = fill.Get();
    if (bar == nullptr || strip == nullptr)
        return;
    float n = bar->normalizedValue();
    // For a centred strip one unit wide, width 0.9 and n 0.5 give scale 0.45 and position -0.225,
    // so the left edge stays at -0.45.
    strip->localScale.x = width * n;
    strip->localPosition.x = -width * (1 - n) / 2;
}

}  // namespace Pelotrix::Units
