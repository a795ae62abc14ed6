/*
 * Ties a component to one agent of the scene's crowd, found again by id for each call. Settings
 * and outside moves go to the crowd agent in BeforeStep, and its pose comes back to the Transform
 * in AfterStep. The two _written values hold the pose last exchanged, which is how BeforeStep
 * tells a move made elsewhere from the agent's own. While disabled there is no crowd agent, so
 * queries fall back to neutral answers.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Transform.h"
#include "platform/navigation/NavigationScene.h"

namespace Pelotrix {

namespace {

// Closer than this, a transform still stands where the agent put it (world positions read back
// through a parent chain differ from what was written by rounding only).
constexpr float MovedDistance = 1e-4f;
constexpr float TurnedDegrees = 0.01f;

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    if (_navigation && _id != 0)
        _navigation->RemoveAgent(*this);
}

// The id is 0 while disabled, so callers get null then and must check for it.
CrowdAgent* NavMeshAgent::Agent() const {
    return _navigation && _id != 0 ? _navigation->crowd().Find(_id) : nullptr;
}

void NavMeshAgent::OnEnable() {
    _navigation = Detail::NavigationScene::Current(true);
    if (!_navigation)
        return;
    // BuildNavMesh leaves assembling to the next use, so the mesh is asked for before the agent is
    // placed on it.
    _navigation->mesh();
    NavigationCrowd& crowd = _navigation->crowd();
    CrowdAgent& agent = crowd.Add(transform().position());
    _id = agent.Id();
    _navigation->AddAgent(*this);
    agent.areaMask = areaMask;
    agent.radius = radius;
    // Add has already snapped the agent, but with the default mask; warping again places it by
    // this component's own areaMask.
    crowd.Warp(agent, transform().position());
    crowd.SetRotation(agent, transform().rotation());
    crowd.SetStopped(agent, _stopped);
    if (agent.IsOnNavMesh())
        WriteTransform();
    // Taken even when nothing was written, so the first BeforeStep does not mistake the starting
    // pose for an outside move.
    _writtenPosition = transform().position();
    _writtenRotation = transform().rotation();
}

void NavMeshAgent::OnDisable() {
    if (_navigation && _id != 0)
        _navigation->RemoveAgent(*this);
    _id = 0;
    _navigation.reset();
}

// BeforeStep also hands over the current settings, so the target is sampled and the path planned
// with the present areaMask.
bool NavMeshAgent::SetDestination(Vector3 target) {
    CrowdAgent* agent = Agent();
    if (agent == nullptr)
        return false;
    _navigation->mesh();
    BeforeStep();  // walks from where the object stands now
    return _navigation->crowd().SetDestination(*agent, target);
}

Vector3 NavMeshAgent::destination() const {
    CrowdAgent* agent = Agent();
    return agent != nullptr ? agent->Destination() : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (CrowdAgent* agent = Agent())
        _navigation->crowd().ResetPath(*agent);
}

// The flag is kept here as well, so it outlasts disabling and OnEnable can apply it to the new
// crowd agent.
void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (CrowdAgent* agent = Agent())
        _navigation->crowd().SetStopped(*agent, stopped);
}

float NavMeshAgent::remainingDistance() const {
    CrowdAgent* agent = Agent();
    return agent != nullptr ? agent->RemainingDistance() : 0;
}

bool NavMeshAgent::hasPath() const {
    CrowdAgent* agent = Agent();
    return agent != nullptr && agent->HasPath();
}

Vector3 NavMeshAgent::velocity() const {
    CrowdAgent* agent = Agent();
    return agent != nullptr ? agent->Velocity() : Vector3{};
}

bool NavMeshAgent::isOnNavMesh() const {
    CrowdAgent* agent = Agent();
    return agent != nullptr && agent->IsOnNavMesh();
}

bool NavMeshAgent::Warp(Vector3 position) {
    CrowdAgent* agent = Agent();
    if (agent == nullptr)
        return false;
    _navigation->mesh();
    bool placed = _navigation->crowd().Warp(*agent, position);
    // Without a surface the agent takes `position` unchanged, so the object can move there
    // although the result is false.
    WriteTransform();
    return placed;
}

void NavMeshAgent::BeforeStep() {
    CrowdAgent* agent = Agent();
    if (agent == nullptr)
        return;
    agent->speed = speed;
    agent->angularSpeed = angularSpeed;
    agent->acceleration = acceleration;
    agent->stoppingDistance = stoppingDistance;
    agent->radius = radius;
    agent->autoBraking = autoBraking;
    agent->areaMask = areaMask;
    NavigationCrowd& crowd = _navigation->crowd();
    if (updatePosition) {
        Vector3 position = transform().position();
        // Compared with the value read back, not with the agent's position: a drift from 2 to
        // 2.00001 is rounding and ignored, while 2.5 is a move and makes the agent replan.
        if (Vector3::Distance(position, _writtenPosition) > MovedDistance) {
            crowd.Place(*agent, position);
            // Remembered at once, so a second BeforeStep ahead of the next write does not place
            // the agent again.
            _writtenPosition = position;
        }
    }
    if (updateRotation) {
        Quaternion rotation = transform().rotation();
        if (Quaternion::Angle(rotation, _writtenRotation) > TurnedDegrees) {
            crowd.SetRotation(*agent, rotation);
            _writtenRotation = rotation;
        }
    }
}

void NavMeshAgent::AfterStep() {
    WriteTransform();
}

void NavMeshAgent::WriteTransform() {
    CrowdAgent* agent = Agent();
    if (agent == nullptr)
        return;
    if (updatePosition) {
        transform().SetPosition(agent->Position());
        // Read back instead of copied from the agent, so that rounding in the parent chain is
        // already part of the remembered value.
        _writtenPosition = transform().position();
    }
    if (updateRotation) {
        transform().SetRotation(agent->Rotation());
        _writtenRotation = transform().rotation();
    }
}

}  // namespace Pelotrix
