/*
 * Runs a fighter as a state machine that Update steps only while the game state is Fight. Entering
 * the fight enables the agent and clears the attack timer; then the unit alternates between Move,
 * which picks a target, and Attack, which hits it. A deadly hit takes the target off the
 * UnitManager's lists, and the manager sets Win on the survivors once a side is empty. The
 * surviving player units then end the round through VictoryJump.
 */
#include "round/Unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Exceptions.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "round/GameManager.h"
#include "round/UnitManager.h"

namespace Pelotrix::Units {

using Managers::GameManager;
using Managers::GameState;
using Managers::UnitManager;

namespace {
constexpr const char* kIsMoving = "IsMoving";
constexpr const char* kIsAttack = "IsAttack";
constexpr const char* kIsDie = "IsDie";
}  // namespace

void Unit::Awake() {
    _animator = GetComponent<Animator>();
    _navMeshAgent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        agent->SetEnabled(false);
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true))
        _renderers.emplace_back(renderer);
    _attackParticle = GetComponentInChildren<ParticleEffect>(true);
}

void Unit::OnEnable() {
    _stateChanged.Connect(GameManager::OnBeforeStateChanged,
                          [this](GameState state) { HpBarActivate(state); });
}

void Unit::OnDisable() {
    _stateChanged.Reset();
}

void Unit::Start() {
    ShowBar(false);
    // Read once here: changing isEnemyUnit after Start does not recolour the bar.
    if (MeshRenderer* fill = hpBarImage.Get())
        fill->material.color = isEnemyUnit ? _hpColor : kPlayerBarColor;
    if (Slider* bar = hpBarSlider.Get())
        bar->maxValue = hitPoints;
}

void Unit::HpBarActivate(GameState gameState) {
    if (gameState != GameState::Fight)
        return;
    if (GameObject* crown = mergedMobCrown.Get())
        crown->SetActive(false);
    // With the timer at 0 the first hit lands as soon as a target is in reach, whatever
    // GetStatistic left in it.
    _attackTimer = 0;
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        agent->SetEnabled(true);
    ShowBar(true);
}

void Unit::GetStatistic(float newAttackSpeed, float newHitPoints, float damage) {
    hitPoints = newHitPoints;
    if (Slider* bar = hpBarSlider.Get())
        bar->maxValue = newHitPoints;
    attackSpeed = newAttackSpeed;
    _attackTimer = newAttackSpeed;
    mobDamage = damage;
}

void Unit::Update() {
    if (Slider* bar = hpBarSlider.Get())
        bar->SetValue(hitPoints);
    if (GameManager::CurrentState() == GameState::Fight)
        FightStep();
}

void Unit::FightStep() {
    // Counts down in each state, so time spent walking also shortens the wait for the next hit.
    _attackTimer -= Time::deltaTime();
    switch (UnitState) {
        case Units::UnitState::Chill:
            return;
        case Units::UnitState::Move:
            MoveStep();
            return;
        case Units::UnitState::Attack:
            AttackStep();
            return;
        case Units::UnitState::Die:
            DieStep();
            return;
        case Units::UnitState::Win:
            SetMoving(false);
            // Victory moves a player unit on to Chill, so this runs once per win; an enemy unit
            // stays in Win and only stands still.
            if (!isEnemyUnit)
                Victory();
            return;
    }
    throw ArgumentOutOfRangeException("UnitState");
}

void Unit::MoveStep() {
    SetMoving(true);
    UnitManager* manager = UnitManager::Instance();
    // Chosen anew each frame, so the unit switches when another one comes closer; null means there
    // is no opponent or no manager.
    _target = manager != nullptr ? manager->GetNearestUnit(transform().position(), isEnemyUnit) : nullptr;
    Unit* target = _target.Get();
    if (target == nullptr)
        return;
    Vector3 targetPosition = target->transform().position();
    TurnTowards(targetPosition, kTurnSpeed);
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        agent->SetDestination(targetPosition);
    if (TargetInReach()) {
        SetMoving(false);
        if (NavMeshAgent* agent = _navMeshAgent.Get())
            agent->SetStopped(true);
        UnitState = Units::UnitState::Attack;
    }
}

void Unit::AttackStep() {
    Unit* target = _target.Get();
    if (target == nullptr) {
        SetMoving(true);
        ResumeAgent();
        UnitState = Units::UnitState::Move;
        return;
    }
    if (!TargetInReach() || target->UnitState == Units::UnitState::Die) {
        SetMoving(true);
        ResumeAgent();
        UnitState = Units::UnitState::Move;
        // The step goes on: a last hit may still land on the target just left.
    }
    TurnTowards(target->transform().position(), kTurnSpeed);
    // Nothing after this writes UnitState: a deadly hit can lead the UnitManager to set this unit
    // to Win, and that must stand.
    HitStep();
}

void Unit::HitStep() {
    SetMoving(false);
    if (_attackTimer > 0)
        return;
    // attackSpeed is the pause in seconds, so a larger value hits less often: 0.5 allows about two
    // hits a second.
    _attackTimer = attackSpeed;
    Fire(kIsAttack);
    if (Unit* target = _target.Get())
        target->GetDamage(mobDamage);
    if (ParticleEffect* effect = _attackParticle.Get())
        effect->Play();
}

// Runs again on each fight frame while the unit is dead, so it holds only steps that can be
// repeated without further effect.
void Unit::DieStep() {
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        agent->SetEnabled(false);
    ShowBar(false);
    for (const Ref<MeshRenderer>& renderer : _renderers) {
        if (MeshRenderer* r = renderer.Get())
            r->material.color = kDeadColor;
    }
}

void Unit::GetDamage(float damage) {
    if (hitPoints > 0)
        hitPoints -= damage;
    // Zero counts as dead: 10 hit points survive a hit of 9 but not one of 10.
    if (hitPoints <= 0) {
        if (UnitManager* manager = UnitManager::Instance())
            manager->RemoveUnit(this, isEnemyUnit);
        Fire(kIsDie);
        UnitState = Units::UnitState::Die;
    }
}

void Unit::Victory() {
    ShowBar(false);
    // Chill has to replace Win, or each further fight frame would start another VictoryJump.
    UnitState = Units::UnitState::Chill;
    if (Camera* camera = Camera::main())
        transform().LookAt(camera->transform().position());
    StartRoutine(VictoryJump());
}

Routine Unit::VictoryJump() {
    co_await WaitSeconds(Random::Range(0.0f, 1.0f));
    float s = 0;
    for (;;) {
        Vector3 position = transform().position();
        position.y += 2 * std::abs(std::sin(std::numbers::pi_v<float> * s));
        transform().SetPosition(position);
        // s grows by 2 a second and passes 7 after about 3.5 seconds; with the random wait the
        // state change comes roughly 3.5 to 4.5 seconds after the win.
        s += 2 * Time::deltaTime();
        co_await NextFrame();
        if (s > 7) {
            if (GameManager* manager = GameManager::Instance())
                manager->ChangeState(GameState::Victory);
            co_return;
        }
    }
}

bool Unit::TargetInReach() const {
    Unit* target = _target.Get();
    if (target == nullptr)
        return false;
    float reach = 0;
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        reach = agent->stoppingDistance;
    // Strictly less: without an agent the reach is 0 and no target is ever within it.
    return Vector3::Distance(target->transform().position(), transform().position()) < reach;
}

void Unit::TurnTowards(Vector3 point, float speed) {
    Vector3 direction = point - transform().position();
    if (direction.SqrMagnitude() <= 0)
        return;
    Quaternion look = Quaternion::LookRotation(direction);
    // At speed 100 a frame of 0.01 s or longer completes the turn; a 0.004 s frame covers 0.4 of
    // it.
    float factor = std::min(Time::deltaTime() * speed, 1.0f);
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), look, factor));
}

void Unit::SetMoving(bool moving) {
    if (Animator* animator = _animator.Get())
        animator->SetBool(kIsMoving, moving);
}

void Unit::Fire(const char* trigger) {
    if (Animator* animator = _animator.Get())
        animator->SetTrigger(trigger);
}

void Unit::ShowBar(bool shown) {
    if (Slider* bar = hpBarSlider.Get())
        bar->gameObject().SetActive(shown);
}

void Unit::ResumeAgent() {
    if (NavMeshAgent* agent = _navMeshAgent.Get())
        agent->SetStopped(false);
}

}  // namespace Pelotrix::Units
