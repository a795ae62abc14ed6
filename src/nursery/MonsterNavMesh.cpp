#include "nursery/MonsterNavMesh.h"

#include <limits>
#include <vector>

#include "nursery/IslandsController.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Pelotrix {

namespace {
// A walk makes progress when it comes this much nearer its target than ever before.
constexpr float kProgressStep = 0.1f;
}  // namespace

void MonsterNavMesh::Awake() {
    _animator = GetComponentInChildren<Animator>(true);
    if (!navMeshAgent)
        navMeshAgent = GetComponent<NavMeshAgent>();
}

void MonsterNavMesh::Start() {
    _islandsController = Object::FindObjectOfType<IslandsController>();
    initialPosition = transform().position();
    _wander = StartRoutine(Wander());
}

// Returns null for a missing agent and for a disabled one alike, so callers need only one test
// before steering.
NavMeshAgent* MonsterNavMesh::ActiveAgent() const {
    NavMeshAgent* agent = navMeshAgent.Get();
    return agent != nullptr && agent->isActiveAndEnabled() ? agent : nullptr;
}

void MonsterNavMesh::SetMovingFlag(bool value) {
    if (Animator* animator = _animator.Get())
        animator->SetBool("IsMoving", value);
}

// "IsMoving" is true while the monster rests at a target and false while it walks to the next.
Routine MonsterNavMesh::Wander() {
    // How near the walk has come to its target, and since when it has come no nearer.
    float nearest = std::numeric_limits<float>::infinity();
    float stalled = 0;
    while (true) {
        if (isMoving) {
            NavMeshAgent* agent = ActiveAgent();
            float remaining = agent != nullptr ? agent->remainingDistance() : 0;
            float stopping = agent != nullptr ? agent->stoppingDistance : 0;
            if (remaining < nearest - kProgressStep) {
                nearest = remaining;
                stalled = 0;
            } else {
                stalled += Time::deltaTime();
            }
            if (remaining <= stopping) {
                SetMovingFlag(true);
                isMoving = false;
                co_await WaitSeconds(Random::Range(4.0f, 8.0f));
            } else if (stalled >= giveUpSeconds) {
                // Held up for good (others standing or pushing in a narrow place): this target is
                // given up and another one is drawn at once, which usually leads out of the jam.
                isMoving = false;
            }
        }
        if (!isMoving) {
            Vector3 target = transform().position() + Random::InsideUnitSphere() * roamRadius;
            // With no walkable point in reach the monster stays where it is and rests again.
            if (auto hit = NavMesh::SamplePosition(target, roamRadius, 1 << WalkableArea)) {
                if (NavMeshAgent* agent = ActiveAgent())
                    agent->SetDestination(hit->position);
            }
            isMoving = true;
            SetMovingFlag(false);
            NavMeshAgent* agent = ActiveAgent();
            nearest = agent != nullptr ? agent->remainingDistance() : 0;
            stalled = 0;
        }
        co_await NextFrame{};
    }
}

void MonsterNavMesh::ResetToInitialPosition() {
    transform().SetPosition(initialPosition);
}

void MonsterNavMesh::SetActiveMergeParticles() {
    // The search for pairs may call this repeatedly for the same monster; the flag keeps it to one
    // effect.
    if (_isMergeActive)
        return;
    if (particle) {
        GameObject& effect = Object::Instantiate(particle, &transform());
        effect.transform().localScale = {0.5f, 0.5f, 0.5f};
        effect.transform().localPosition = {0, 0.25f, 0};
        particleGO = &effect;
    }
    _isMergeActive = true;
    Debug::Log("Active");
}

void MonsterNavMesh::DestroyParticle() {
    if (GameObject* effect = particleGO.Get())
        Object::Destroy(effect);
    // Reference and flag are both cleared so that a later pair can light the monster again.
    particleGO = nullptr;
    _isMergeActive = false;
}

// A monster without a record equals nothing, so a match also guarantees that both records can be
// read.
bool MonsterNavMesh::IsEqualTo(const MonsterNavMesh& other) const {
    return _monster && other._monster && _monster->Type() == other._monster->Type() &&
           _monster->Star() == other._monster->Star();
}

void MonsterNavMesh::OnPointerDown(const PointerEventData&) {
    if (NavMeshAgent* agent = ActiveAgent())
        agent->SetStopped(true);
    StopRoutine(_wander);
    // OnPointerUp starts a new routine only when this handle is empty.
    _wander = {};
    isBeingDragged = true;
}

void MonsterNavMesh::OnPointerDrag(const PointerEventData& data) {
    if (!isBeingDragged)
        return;
    Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    // The ray would first meet the dragged monster itself; the ground (or a monster) behind
    // it is where the pointer points.
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(data.position))) {
        Transform* hitTransform = hit.transform();
        // Hits on the monster's own colliders are passed over, child objects included.
        if (hitTransform == nullptr || hitTransform->IsChildOf(transform()))
            continue;
        // Only x and z follow the hit; the height is set to 0, so a hit at (3, 1.5, 7) moves the
        // monster to (3, 0, 7).
        transform().SetPosition({hit.point.x, 0, hit.point.z});
        return;
    }
}

void MonsterNavMesh::OnPointerUp(const PointerEventData&) {
    if (!isBeingDragged)
        return;
    isBeingDragged = false;
    // A contact reports only its beginning; a twin touched since before the drag (monsters
    // placed on one spot stand in contact) gave no report, so the drop looks for one.
    if (MonsterNavMesh* twin = TouchingTwin()) {
        if (IslandsController* islands = _islandsController.Get()) {
            islands->Merge(*this, *twin);
            return;
        }
    }
    if (!_wander)
        _wander = StartRoutine(Wander());
    if (NavMeshAgent* agent = ActiveAgent())
        agent->SetStopped(false);
}

bool MonsterNavMesh::CanMergeWith(const MonsterNavMesh& other) const {
    return &other != this && !_merged && !other._merged && IsEqualTo(other) &&
           _monster->Star() != Stars::Three && _monster->Star() != Stars::None;
}

MonsterNavMesh* MonsterNavMesh::TouchingTwin() const {
    IslandsController* islands = _islandsController.Get();
    if (islands == nullptr || _merged)
        return nullptr;
    std::vector<Collider*> own = GetComponentsInChildren<Collider>();
    for (const Ref<MonsterNavMesh>& ref : islands->MonsterNavMeshes()) {
        MonsterNavMesh* other = ref.Get();
        if (other == nullptr || !CanMergeWith(*other))
            continue;
        for (Collider* theirs : other->GetComponentsInChildren<Collider>()) {
            for (Collider* mine : own) {
                if (Physics::AreTouching(*mine, *theirs))
                    return other;
            }
        }
    }
    return nullptr;
}

void MonsterNavMesh::OnContactBegin(Collider& other) {
    if (!isBeingDragged || _merged)
        return;
    Debug::Log(other.gameObject().name);
    MonsterNavMesh* twin = other.GetComponentInParent<MonsterNavMesh>();
    if (twin == nullptr || !CanMergeWith(*twin))
        return;
    if (IslandsController* islands = _islandsController.Get())
        islands->Merge(*this, *twin);
}

}  // namespace Pelotrix
