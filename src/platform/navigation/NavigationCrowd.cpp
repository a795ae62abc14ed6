#include "platform/navigation/NavigationCrowd.h"

#include <algorithm>
#include <cmath>

namespace Pelotrix {

namespace {

constexpr float ArriveTolerance = 1e-3f;
// Agents closer than their radii plus this count as touching.
constexpr float TouchSlack = 0.05f;
// How far ahead, in seconds of walking, an agent starts to steer around another.
constexpr float LookAheadTime = 0.5f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Where a walk comes to rest: a hair inside the stopping distance, so that an agent that has
// arrived is always strictly closer than its stopping distance (callers test "in reach" so).
float RestDistance(const CrowdAgent& a) {
    return std::max(0.0f, a.stoppingDistance - ArriveTolerance);
}

float FlatDistance(Vector3 a, Vector3 b) {
    return Flat(a - b).Magnitude();
}

std::int64_t CellOf(float v, float cell) {
    return static_cast<std::int64_t>(std::floor(std::clamp(v / cell, -1e9f, 1e9f)));
}

// Squared distance on the ground plane; the one formula for the grid's copies and the agents.
float FlatSqrDistance(float ax, float az, float bx, float bz) {
    float dx = ax - bx, dz = az - bz;
    return dx * dx + dz * dz;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
}

}  // namespace

float CrowdAgent::RemainingDistance() const {
    if (!_hasPath)
        return 0;
    return NavigationMesh::Length(_corners);
}

void NavigationCrowd::SetMesh(const NavigationMesh* mesh) {
    _mesh = mesh;
    for (auto& a : _agents) {
        Snap(*a, a->_position);
        a->_replan = a->_hasPath;
    }
}

CrowdAgent& NavigationCrowd::Add(Vector3 position) {
    auto agent = std::make_unique<CrowdAgent>();
    agent->_id = _nextId++;
    agent->_position = position;
    Snap(*agent, position);
    _agents.push_back(std::move(agent));
    return *_agents.back();
}

void NavigationCrowd::Remove(int id) {
    std::erase_if(_agents, [id](const std::unique_ptr<CrowdAgent>& a) { return a->_id == id; });
}

CrowdAgent* NavigationCrowd::Find(int id) {
    // Agents are kept in creation order, so their ids ascend.
    auto at =
        std::lower_bound(_agents.begin(), _agents.end(), id,
                         [](const std::unique_ptr<CrowdAgent>& a, int value) { return a->_id < value; });
    return at != _agents.end() && (*at)->_id == id ? at->get() : nullptr;
}

void NavigationCrowd::BuildGrid() {
    _grid.live = useNeighbourGrid;
    _grid.maxRadius = 0;
    for (size_t i = 0; i < _agents.size(); ++i) {
        _agents[i]->_slot = static_cast<int>(i);
        _grid.maxRadius = std::max(_grid.maxRadius, _agents[i]->radius);
    }
    _grid.cell = std::max(0.5f, 2 * _grid.maxRadius);
    _grid.cellIndex.clear();
    for (size_t c = 0; c < _grid.used; ++c)
        _grid.cells[c].clear();
    _grid.used = 0;
    _grid.keyOf.assign(_agents.size(), 0);
    _grid.spots.resize(_agents.size());
    for (size_t i = 0; i < _agents.size(); ++i)
        _grid.spots[i] = {_agents[i]->_position.x, _agents[i]->_position.z, _agents[i]->_enabled};
    for (size_t i = 0; i < _agents.size() && _grid.live; ++i)
        if (_agents[i]->_enabled && !FileInGrid(static_cast<int>(i), _agents[i]->_position))
            _grid.live = false;  // nowhere to file it: every agent is compared with every other
}

bool NavigationCrowd::FileInGrid(int slot, Vector3 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.z))
        return false;
    std::uint64_t key = CellKey(CellOf(position.x, _grid.cell), CellOf(position.z, _grid.cell));
    auto [at, added] = _grid.cellIndex.try_emplace(key, static_cast<int>(_grid.used));
    if (added) {
        if (_grid.used == _grid.cells.size())
            _grid.cells.emplace_back();
        ++_grid.used;
    }
    _grid.cells[static_cast<size_t>(at->second)].push_back(slot);
    _grid.keyOf[static_cast<size_t>(slot)] = key;
    return true;
}

void NavigationCrowd::Moved(const CrowdAgent& a) {
    if (!_grid.live || !a._enabled || a._slot < 0 || a._slot >= static_cast<int>(_grid.keyOf.size()))
        return;
    if (!std::isfinite(a._position.x) || !std::isfinite(a._position.z)) {
        _grid.live = false;
        return;
    }
    _grid.spots[static_cast<size_t>(a._slot)].x = a._position.x;
    _grid.spots[static_cast<size_t>(a._slot)].z = a._position.z;
    std::uint64_t key = CellKey(CellOf(a._position.x, _grid.cell), CellOf(a._position.z, _grid.cell));
    std::uint64_t old = _grid.keyOf[static_cast<size_t>(a._slot)];
    if (key == old)
        return;
    std::vector<int>& from = _grid.cells[static_cast<size_t>(_grid.cellIndex.at(old))];
    from.erase(std::find(from.begin(), from.end(), a._slot));
    FileInGrid(a._slot, a._position);
}

void NavigationCrowd::Near(const CrowdAgent& a, float radius, int firstSlot, std::vector<int>& out) const {
    out.clear();
    _nearCandidates.clear();
    const Vector3 point = a._position;
    const float reach = radius * radius;
    float cells = 2 * radius / _grid.cell;
    if (!_grid.live || !(cells < 64) || !std::isfinite(point.x) || !std::isfinite(point.z)) {
        for (size_t i = 0; i < _agents.size(); ++i) {
            const CrowdAgent& b = *_agents[i];
            if (static_cast<int>(i) < firstSlot || &b == &a || !b._enabled)
                continue;
            float distance = FlatSqrDistance(b._position.x, b._position.z, point.x, point.z);
            if (distance <= reach)
                _nearCandidates.push_back({distance, static_cast<int>(i)});
        }
    } else {
        // The grid's copies of the positions: no agent is read to be passed over.
        auto consider = [&](int slot) {
            const NeighbourGrid::Spot& b = _grid.spots[static_cast<size_t>(slot)];
            if (slot < firstSlot || slot == a._slot || !b.enabled)
                return;
            float distance = FlatSqrDistance(b.x, b.z, point.x, point.z);
            if (distance <= reach)
                _nearCandidates.push_back({distance, slot});
        };
        std::int64_t x0 = CellOf(point.x - radius, _grid.cell), x1 = CellOf(point.x + radius, _grid.cell);
        std::int64_t z0 = CellOf(point.z - radius, _grid.cell), z1 = CellOf(point.z + radius, _grid.cell);
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t z = z0; z <= z1; ++z) {
                auto at = _grid.cellIndex.find(CellKey(x, z));
                if (at == _grid.cellIndex.end())
                    continue;
                for (int slot : _grid.cells[static_cast<size_t>(at->second)])
                    consider(slot);
            }
    }
    // In a crowd packed tighter than the agents fit, only the nearest few count: the work per
    // agent stays bounded however many stand around it.
    if (_nearCandidates.size() > MaxNeighbours) {
        auto nth = _nearCandidates.begin() + MaxNeighbours;
        std::nth_element(_nearCandidates.begin(), nth - 1, _nearCandidates.end());
        _nearCandidates.erase(nth, _nearCandidates.end());
    }
    for (const auto& candidate : _nearCandidates)
        out.push_back(candidate.second);
    std::sort(out.begin(), out.end());
}

void NavigationCrowd::Snap(CrowdAgent& a, Vector3 position) {
    a._position = position;
    a._polygon = -1;
    Moved(a);
    if (!_mesh)
        return;
    int polygon = _mesh->FindPolygon(position, a.areaMask);
    if (polygon >= 0) {
        a._polygon = polygon;
        a._position.y = _mesh->HeightAt(polygon, position.x, position.z);
        return;
    }
    if (auto p = _mesh->SamplePosition(position, NavigationMesh::Infinity, a.areaMask)) {
        a._polygon = p->polygon;
        a._position = p->position;
        Moved(a);
    }
}

bool NavigationCrowd::SetDestination(CrowdAgent& a, Vector3 target) {
    if (!a._enabled || !_mesh || a._polygon < 0)
        return false;
    auto end = _mesh->SamplePosition(target, NavigationMesh::Infinity, a.areaMask);
    if (!end)
        return false;
    a._destination = end->position;
    a._destinationPolygon = end->polygon;
    a._hasPath = true;
    Plan(a);
    return true;
}

void NavigationCrowd::Plan(CrowdAgent& a) {
    a._replan = false;
    if (!_mesh || a._polygon < 0 || a._destinationPolygon < 0 ||
        a._destinationPolygon >= _mesh->PolygonCount()) {
        a._corners = {a._position};
        return;
    }
    NavigationPoint from{a._position, a._polygon, 0};
    NavigationPoint to{a._destination, a._destinationPolygon, 0};
    NavigationMesh::Path path = _mesh->FindPath(from, to, a.areaMask);
    a._corners = path.corners.empty() ? std::vector<Vector3>{a._position} : std::move(path.corners);
}

void NavigationCrowd::ResetPath(CrowdAgent& a) {
    a._hasPath = false;
    a._corners.clear();
    a._destination = a._position;
    a._destinationPolygon = a._polygon;
}

void NavigationCrowd::SetStopped(CrowdAgent& a, bool stopped) {
    if (stopped)
        a._velocity = {};
    if (a._isStopped && !stopped)
        a._replan = a._hasPath;
    a._isStopped = stopped;
}

void NavigationCrowd::SetEnabled(CrowdAgent& a, bool enabled, Vector3 position) {
    if (enabled == a._enabled)
        return;
    a._enabled = enabled;
    a._velocity = {};
    if (enabled)
        Warp(a, position);
    else
        ResetPath(a);
}

bool NavigationCrowd::Warp(CrowdAgent& a, Vector3 position) {
    Snap(a, position);
    a._velocity = {};
    ResetPath(a);
    return a._polygon >= 0;
}

void NavigationCrowd::Place(CrowdAgent& a, Vector3 position) {
    Snap(a, position);
    a._replan = a._hasPath;
}

bool NavigationCrowd::Walking(const CrowdAgent& a) const {
    return a._enabled && a._hasPath && !a._isStopped && a._polygon >= 0 &&
           a.RemainingDistance() > RestDistance(a) + ArriveTolerance / 2;
}

// Another agent covers this agent's destination and this agent already touches it: walking on
// would only shove it off, so the walk ends where this agent stands.
bool NavigationCrowd::DestinationTaken(const CrowdAgent& a) const {
    Near(a, a.radius + _grid.maxRadius + TouchSlack, 0, _near);
    for (int slot : _near) {
        const CrowdAgent& b = *_agents[static_cast<size_t>(slot)];
        if (&b == &a || !b._enabled)
            continue;
        float reach = a.radius + b.radius;
        if (FlatDistance(b._position, a._destination) < reach &&
            FlatDistance(b._position, a._position) <= reach + TouchSlack)
            return true;
    }
    return false;
}

Vector3 NavigationCrowd::Steer(CrowdAgent& a, float deltaTime) {
    while (a._corners.size() > 2 && FlatDistance(a._position, a._corners[1]) < 1e-3f)
        a._corners.erase(a._corners.begin() + 1);
    if (a._corners.size() < 2)
        return {};
    Vector3 toCorner = Flat(a._corners[1] - a._position);
    float distance = toCorner.Magnitude();
    if (distance < 1e-6f)
        return {};
    float left = a.RemainingDistance() - RestDistance(a);
    float speed = a.speed;
    if (a.autoBraking && a.acceleration > 0)
        speed = std::min(speed, std::sqrt(2 * a.acceleration * left));
    speed = std::min(speed, left / deltaTime);  // never past the stopping point
    return toCorner / distance * std::max(0.0f, speed);
}

void NavigationCrowd::Avoid(const CrowdAgent& a, Vector3& desired) const {
    float speed = desired.Magnitude();
    if (speed < 1e-6f)
        return;
    Vector3 dir = desired / speed;
    float remaining = a.RemainingDistance();
    float urgency = 0;
    Vector3 around;
    Near(a, a.radius + _grid.maxRadius + std::max(speed * LookAheadTime, 0.5f), 0, _near);
    for (int slot : _near) {
        const CrowdAgent& b = *_agents[static_cast<size_t>(slot)];
        if (&b == &a || !b._enabled)
            continue;
        Vector3 to = Flat(b._position - a._position);
        float distance = to.Magnitude();
        float reach = a.radius + b.radius;
        float lookAhead = reach + std::max(speed * LookAheadTime, 0.5f);
        if (distance < 1e-6f || distance > lookAhead)
            continue;
        float ahead = Vector3::Dot(to, dir);
        if (ahead <= 0 || remaining < distance - reach)
            continue;  // behind, or beyond the end of the walk
        // One standing on the destination is walked up to, not around: touching it ends the walk.
        if (FlatDistance(b._position, a._destination) < reach)
            continue;
        if (Vector3::Dot(b._velocity, dir) > 0.5f * speed)
            continue;                                 // going the same way: no need to pass
        float lateral = to.x * dir.z - to.z * dir.x;  // > 0: b lies to the right of the walking direction
        if (std::abs(lateral) >= reach)
            continue;
        float w = Mathf::Clamp01(1 - (distance - reach) / (lookAhead - reach));
        if (w <= urgency)
            continue;
        urgency = w;
        // Pass b on the side away from it; dead ahead, turn right. Both walkers of a head-on pair
        // turn to their own right, so they pass each other.
        Vector3 n = to / distance;
        Vector3 tangentLeft{-n.z, 0, n.x};
        around = lateral > 0 ? tangentLeft : -tangentLeft;
    }
    if (urgency <= 0)
        return;
    Vector3 blended = (dir * (1 - urgency) + around * urgency).Normalized();
    if (blended.SqrMagnitude() < 1e-6f)
        blended = around;
    desired = blended * speed;
}

void NavigationCrowd::Separate() {
    for (size_t i = 0; i < _agents.size(); ++i) {
        CrowdAgent& a = *_agents[i];
        if (!a._enabled)
            continue;
        // The pairs after this one, in list order. Pushing `a` moves it, so the neighbours are
        // asked again from where it went; an agent takes at most MaxNeighbours pushes a step.
        size_t next = i + 1;
        bool moved = true;
        for (size_t pushes = 0; moved && pushes < MaxNeighbours; ++pushes) {
            moved = false;
            Near(a, a.radius + _grid.maxRadius, static_cast<int>(next), _nearSeparate);
            for (int slot : _nearSeparate) {
                size_t j = static_cast<size_t>(slot);
                next = j + 1;
                if (SeparatePair(a, *_agents[j])) {
                    moved = true;
                    break;
                }
            }
        }
    }
}

// Pushes a walker of the pair out of the other's radius; true when `a` moved.
bool NavigationCrowd::SeparatePair(CrowdAgent& a, CrowdAgent& b) {
    if (!b._enabled)
        return false;
    float reach = a.radius + b.radius;
    Vector3 d = Flat(a._position - b._position);
    float distance = d.Magnitude();
    if (distance >= reach)
        return false;
    Vector3 n;
    if (distance > 1e-6f) {
        n = d / distance;
    } else {
        // Exactly on one spot: split along a direction that depends only on the two ids.
        float angle = static_cast<float>(a._id * 2654435761u % 360u) * Mathf::Deg2Rad;
        n = {std::cos(angle), 0, std::sin(angle)};
    }
    // Only walkers are pushed: they yield to agents that stand, and an agent that stands
    // keeps its place (a monster held under the pointer must still touch the one below).
    bool wa = Walking(a), wb = Walking(b);
    if (!wa && !wb)
        return false;
    float shareA = wa == wb ? 0.5f : (wa ? 1.0f : 0.0f);
    float shareB = 1 - shareA;
    float overlap = reach - distance;
    if (shareA > 0) {
        Snap(a, a._position + n * (overlap * shareA));
        a._replan = a._hasPath;
    }
    if (shareB > 0) {
        Snap(b, b._position - n * (overlap * shareB));
        b._replan = b._hasPath;
    }
    return shareA > 0;
}

void NavigationCrowd::Turn(CrowdAgent& a, float deltaTime) {
    Vector3 v = Flat(a._velocity);
    if (v.SqrMagnitude() < 1e-4f)
        return;
    Quaternion target = Quaternion::LookRotation(v);
    a._rotation = Quaternion::RotateTowards(a._rotation, target, a.angularSpeed * deltaTime);
}

void NavigationCrowd::Step(float deltaTime) {
    if (!_mesh || !(deltaTime > 0))
        return;
    BuildGrid();
    for (auto& agent : _agents) {
        CrowdAgent& a = *agent;
        if (!a._enabled)
            continue;
        if (a._replan && a._hasPath)
            Plan(a);
        if (a._hasPath && !a._corners.empty())
            a._corners[0] = a._position;
        if (Walking(a) && DestinationTaken(a)) {
            a._destination = a._position;
            a._destinationPolygon = a._polygon;
            a._corners = {a._position};
        }
        if (!Walking(a)) {
            a._velocity = {};
            continue;
        }
        Vector3 desired = Steer(a, deltaTime);
        Avoid(a, desired);
        a._velocity = Vector3::MoveTowards(a._velocity, desired, a.acceleration * deltaTime);
        Vector3 move = a._velocity * deltaTime;
        Vector3 corner = a._corners[1];
        float toCorner = FlatDistance(a._position, corner);
        int polygon = a._polygon;
        if (move.Magnitude() >= toCorner && Vector3::Dot(Flat(move), Flat(corner - a._position)) > 0) {
            Snap(a, corner);
            if (a._corners.size() > 2)
                a._corners.erase(a._corners.begin() + 1);
        } else {
            Snap(a, a._position + move);
        }
        a._corners[0] = a._position;
        if (a._polygon != polygon)
            a._replan = true;
        Turn(a, deltaTime);
    }
    Separate();
    for (auto& agent : _agents) {
        CrowdAgent& a = *agent;
        if (!a._hasPath || a._corners.empty())
            continue;
        a._corners[0] = a._position;
        // A walk ends within the tolerance of its stopping point; finish it there (a few
        // micrometres past, against rounding), so that an arrived agent never reads a remaining
        // distance above its stopping distance.
        float over = a.RemainingDistance() - a.stoppingDistance;
        if (a._enabled && !a._isStopped && over > 0 && over <= ArriveTolerance)
            Advance(a, over + 1e-5f);
    }
    _grid.live = false;
    for (auto& agent : _agents)
        agent->_slot = -1;
}

void NavigationCrowd::Advance(CrowdAgent& a, float distance) {
    while (distance > 0 && a._corners.size() >= 2) {
        Vector3 corner = a._corners[1];
        float toCorner = NavigationMesh::Length({a._position, corner});
        if (toCorner <= distance) {
            distance -= toCorner;
            Snap(a, corner);
            a._corners.erase(a._corners.begin() + 1);
        } else {
            Snap(a, Vector3::Lerp(a._position, corner, distance / toCorner));
            distance = 0;
        }
        a._corners[0] = a._position;
    }
}

}  // namespace Pelotrix
