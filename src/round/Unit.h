#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "round/GameState.h"
#include "round/UnitState.h"

namespace Pelotrix {
class Animator;
class MeshRenderer;
class NavMeshAgent;
class ParticleEffect;
class Slider;
}  // namespace Pelotrix

namespace Pelotrix::Units {

// One fighter of the round. During the fight it walks to the nearest unit of the other side,
// hits it every `attackSpeed` seconds until one of them dies and celebrates when the other
// side is gone. Outside the fight it stands still with its bar hidden.
class Unit : public Component {
public:
    static constexpr float kTurnSpeed = 100;
    static constexpr Color kPlayerBarColor{0, 1, 0, 1};
    static constexpr Color kDeadColor{0.44f, 0.44f, 0.44f, 1};

    bool isEnemyUnit = false;
    Ref<Slider> hpBarSlider;
    Ref<MeshRenderer> hpBarImage;  // the bar's fill
    float attackSpeed = 1;
    float hitPoints = 100;
    float mobDamage = 10;
    Ref<GameObject> mergedMobCrown;
    Units::UnitState UnitState = Units::UnitState::Move;

    bool IsEnemyUnit() const { return isEnemyUnit; }
    void SetIsEnemyUnit(bool enemy) { isEnemyUnit = enemy; }
    Ref<Unit> Target() const { return _target; }
    float AttackTimer() const { return _attackTimer; }

    void GetStatistic(float attackSpeed, float hitPoints, float damage);
    void GetDamage(float damage);
    void HpBarActivate(Managers::GameState gameState);

protected:
    // Takes the controller, the agent (disabled until the fight), the renderers and the effect.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Hides and colours the bar.
    void Start() override;
    void Update() override;

private:
    void FightStep();
    void MoveStep();
    void AttackStep();
    void HitStep();
    void DieStep();
    void Victory();
    Routine VictoryJump();
    bool TargetInReach() const;
    void TurnTowards(Vector3 point, float speed);
    void SetMoving(bool moving);
    void Fire(const char* trigger);
    void ShowBar(bool shown);
    void ResumeAgent();

    Ref<ParticleEffect> _attackParticle;
    Ref<Unit> _target;
    Ref<Animator> _animator;
    float _attackTimer = 0;
    Ref<NavMeshAgent> _navMeshAgent;
    Color _hpColor{1, 0.12f, 0, 1};
    std::vector<Ref<MeshRenderer>> _renderers;
    Subscription _stateChanged;
};

}  // namespace Pelotrix::Units
