#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavigationCrowd.h"

namespace Pelotrix {

namespace Detail {
class NavigationScene;
}

// Walks its object over the scene's navigation mesh. While active and enabled it is one agent of
// the scene's crowd: at the start of every frame it walks its path and its Transform follows
// (position on the surface, rotation towards where it walks). Moving or turning the object from
// elsewhere is allowed: the agent goes on from where it was put, pulled back onto the surface.
// Paths are found at once, so a path is never pending. Disabling drops the path; enabling puts
// the agent on the surface nearest its object.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    bool autoBraking = true;
    int areaMask = NavigationMesh::AllAreas;
    bool updatePosition = true;
    bool updateRotation = true;

    ~NavMeshAgent() override;

    // Walks to the surface point nearest `target`, or as near as the surface allows. False (and
    // nothing changes) when the agent is not active and enabled or not on a surface.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    void ResetPath();
    // A stopped agent stands where it is and keeps its path; resuming walks on.
    bool isStopped() const { return _stopped; }
    void SetStopped(bool stopped);
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    Vector3 velocity() const;
    bool isOnNavMesh() const;
    // Puts the agent and its object on the surface nearest `position` at once; the path is
    // dropped. False when there is no surface.
    bool Warp(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Detail::NavigationScene;

    CrowdAgent* Agent() const;
    void BeforeStep();
    void AfterStep();
    void WriteTransform();

    std::shared_ptr<Detail::NavigationScene> _navigation;
    int _id = 0;
    bool _stopped = false;
    Vector3 _writtenPosition;
    Quaternion _writtenRotation;
};

}  // namespace Pelotrix
