#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavigationMesh.h"

namespace Pelotrix {

// One walker of a crowd. Settings are plain fields; the state below them is the crowd's to write
// and reads as what the agent is doing now.
struct CrowdAgent {
    float speed = 3.5f;
    float angularSpeed = 120;  // degrees per second
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    bool autoBraking = true;
    int areaMask = NavigationMesh::AllAreas;

    int Id() const { return _id; }
    Vector3 Position() const { return _position; }
    Quaternion Rotation() const { return _rotation; }
    Vector3 Velocity() const { return _velocity; }
    Vector3 Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }
    bool IsStopped() const { return _isStopped; }
    bool Enabled() const { return _enabled; }
    bool IsOnNavMesh() const { return _polygon >= 0; }
    // Along the path from the current position to the end; 0 without a path.
    float RemainingDistance() const;
    const std::vector<Vector3>& Corners() const { return _corners; }

private:
    friend class NavigationCrowd;
    int _id = 0;
    Vector3 _position;
    Quaternion _rotation;
    Vector3 _velocity;
    Vector3 _destination;
    std::vector<Vector3> _corners;  // _corners[0] is the current position
    int _polygon = -1;
    int _destinationPolygon = -1;
    bool _hasPath = false;
    bool _isStopped = false;
    bool _enabled = true;
    bool _replan = false;
    int _slot = -1;  // index in the crowd's list while the neighbour grid is built
};

// Agents walking one navigation mesh. Paths are computed at once (never pending). Each step an
// agent walks its path at its speed with bounded acceleration, brakes to stop within its stopping
// distance, steers around the others and is pushed out of their radius, so no two agents end up
// on one spot.
class NavigationCrowd {
public:
    explicit NavigationCrowd(const NavigationMesh* mesh = nullptr) : _mesh(mesh) {}

    void SetMesh(const NavigationMesh* mesh);
    const NavigationMesh* Mesh() const { return _mesh; }

    CrowdAgent& Add(Vector3 position);
    void Remove(int id);
    CrowdAgent* Find(int id);
    const std::vector<std::unique_ptr<CrowdAgent>>& Agents() const { return _agents; }

    // False when the agent is disabled, off the surface or the surface is far from `target`; an
    // unreachable target leaves a path to the nearest reachable point.
    bool SetDestination(CrowdAgent& agent, Vector3 target);
    void ResetPath(CrowdAgent& agent);
    void SetStopped(CrowdAgent& agent, bool stopped);
    // A disabled agent neither moves nor blocks others; enabling it again warps it to `position`.
    void SetEnabled(CrowdAgent& agent, bool enabled, Vector3 position);
    // Teleports onto the surface nearest `position`; the path is dropped.
    bool Warp(CrowdAgent& agent, Vector3 position);
    // Someone else moved the agent's object: it takes the surface point nearest `position` and
    // keeps its destination.
    void Place(CrowdAgent& agent, Vector3 position);
    // Someone else turned the agent's object: it turns on from there.
    void SetRotation(CrowdAgent& agent, Quaternion rotation) { agent._rotation = rotation; }

    void Step(float deltaTime);

    // Steps find neighbours through a grid on the ground plane; off, every agent is compared with
    // every other (the same result, kept to check the grid against).
    bool useNeighbourGrid = true;

    // How many neighbours an agent steers around, and separates from, at most in one step.
    static constexpr size_t MaxNeighbours = 8;

private:
    // The enabled agents bucketed by the cell they stand in, kept up to date as they move
    // during a step.
    struct NeighbourGrid {
        bool live = false;
        float cell = 1;
        float maxRadius = 0;
        std::unordered_map<std::uint64_t, int> cellIndex;  // cell key to its place in `cells`
        std::vector<std::vector<int>> cells;               // slots; the first `used` are live
        size_t used = 0;
        std::vector<std::uint64_t> keyOf;  // by slot
        struct Spot {
            float x = 0, z = 0;
            bool enabled = false;
        };
        std::vector<Spot> spots;  // by slot: where each agent stands now
    };
    void BuildGrid();
    // Slots of the other enabled agents from `firstSlot` on that stand within `radius` of `a`
    // now (on the ground plane), ascending (the list's order): the MaxNeighbours nearest of them
    // (ties: the earlier slot) when there are more.
    void Near(const CrowdAgent& a, float radius, int firstSlot, std::vector<int>& out) const;

    bool Walking(const CrowdAgent& a) const;
    void Plan(CrowdAgent& a);
    void Snap(CrowdAgent& a, Vector3 position);
    Vector3 Steer(CrowdAgent& a, float deltaTime);
    void Avoid(const CrowdAgent& a, Vector3& desired) const;
    bool DestinationTaken(const CrowdAgent& a) const;
    void Separate();
    bool SeparatePair(CrowdAgent& a, CrowdAgent& b);
    void Moved(const CrowdAgent& a);
    bool FileInGrid(int slot, Vector3 position);
    void Advance(CrowdAgent& a, float distance);  // along the path, without steering
    void Turn(CrowdAgent& a, float deltaTime);

    const NavigationMesh* _mesh;
    std::vector<std::unique_ptr<CrowdAgent>> _agents;  // creation order
    int _nextId = 1;
    NeighbourGrid _grid;
    mutable std::vector<int> _near;                              // scratch of Near, kept for its capacity
    mutable std::vector<std::pair<float, int>> _nearCandidates;  // (squared distance, slot)
    std::vector<int> _nearSeparate;
};

}  // namespace Pelotrix
