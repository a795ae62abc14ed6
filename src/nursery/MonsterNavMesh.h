#pragma once

#include "foundation/Monster.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Pelotrix {

class IslandsController;

// The behaviour every nursery monster model carries: it wanders over the walkable mesh, follows
// the pointer while dragged, and asks the islands for a merge when it is dropped onto its twin.
class MonsterNavMesh : public Component {
public:
    Template particle;  // merge highlight
    Ref<NavMeshAgent> navMeshAgent;
    Vector3 initialPosition;
    // The mesh area a wander target is taken from ("Walkable"); the passage area (bridges and
    // other narrow ways) is crossed but never chosen as a target.
    static constexpr int WalkableArea = 0;
    static constexpr int PassageArea = 1;
    float roamRadius = 1000;
    // A walk that comes no nearer its target for this long is given up for another target.
    float giveUpSeconds = 3;
    bool isBeingDragged = false;
    bool isMoving = false;
    Ref<GameObject> particleGO;

    void Init(DNAMain::MonsterPtr monster) { _monster = std::move(monster); }
    const DNAMain::MonsterPtr& Monster() const { return _monster; }

    void ResetToInitialPosition();
    void SetActiveMergeParticles();
    void DestroyParticle();
    bool IsMergeActive() const { return _isMergeActive; }

    // Same kind and same stars: the two were made from the same model.
    bool IsEqualTo(const MonsterNavMesh& other) const;
    // Equal, below three stars, and neither used up by a merge yet.
    bool CanMergeWith(const MonsterNavMesh& other) const;
    // Set by the islands when this monster is used up by a merge; it ignores contacts from then on.
    void MarkMerged() { _merged = true; }
    bool merged() const { return _merged; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    bool HandlesPointerEvents() const override { return true; }
    void OnContactBegin(Collider& other) override;

protected:
    void Awake() override;  // the animator of the model
    void Start() override;  // finds the islands, remembers where it started, starts wandering

private:
    Routine Wander();
    // A twin this monster touches now, whenever the contact began; null when none.
    MonsterNavMesh* TouchingTwin() const;
    void SetMovingFlag(bool value);
    NavMeshAgent* ActiveAgent() const;

    DNAMain::MonsterPtr _monster;
    Ref<Animator> _animator;
    Ref<IslandsController> _islandsController;
    bool _isMergeActive = false;
    bool _merged = false;
    RoutineHandle _wander;
};

}  // namespace Pelotrix
