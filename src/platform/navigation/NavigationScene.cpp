/*
 * Gathers the polygons of registered surfaces into one world-space mesh and walks the crowd over
 * it once per frame. Surface changes only set a dirty flag, and the rebuild waits until mesh() is
 * next called, so several changes in a row cost one rebuild. Step() depends on its order: the mesh
 * is brought up to date, agents report in through BeforeStep, the crowd moves, and AfterStep lets
 * the agents take over the result.
 */
#include "platform/navigation/NavigationScene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Pelotrix::Detail {

std::shared_ptr<NavigationScene> NavigationScene::Current(bool create) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return nullptr;
    std::shared_ptr<NavigationScene> scene = _current.lock();
    // Components can keep an earlier engine's scene alive, so a live pointer is not enough: the
    // engine must match as well.
    if (scene && _engine == engine)
        return scene;
    if (!create)
        return nullptr;
    scene = std::make_shared<NavigationScene>();
    _current = scene;
    _engine = engine;
    engine->AddHook(FramePhase::FrameStart, [scene] { scene->Step(); });
    return scene;
}

const NavigationMesh& NavigationScene::mesh() {
    if (_dirty)
        Rebuild();
    return _mesh;
}

// Does not rebuild, so surface changes still waiting reach the crowd only after mesh() has been
// called.
NavigationCrowd& NavigationScene::crowd() {
    return _crowd;
}

void NavigationScene::AddSurface(NavMeshSurface& surface) {
    _surfaces.push_back(&surface);
    _dirty = true;
}

void NavigationScene::RemoveSurface(NavMeshSurface& surface) {
    std::erase(_surfaces, &surface);
    _dirty = true;
}

void NavigationScene::AddAgent(NavMeshAgent& agent) {
    _agents.push_back(&agent);
}

void NavigationScene::RemoveAgent(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
    _crowd.Remove(agent._id);
}

void NavigationScene::Rebuild() {
    _dirty = false;
    _mesh.Clear();
    for (NavMeshSurface* surface : _surfaces) {
        Matrix4x4 toWorld = surface->transform().LocalToWorld();
        const auto& polygons = surface->polygons();
        for (size_t i = 0; i < polygons.size(); ++i) {
            std::vector<Vector3> vertices;
            vertices.reserve(polygons[i].size());
            for (Vector3 v : polygons[i])
                vertices.push_back(toWorld.MultiplyPoint(v));
            // A rejected polygon is logged and skipped, so the rest of its surface still joins the
            // mesh.
            try {
                _mesh.AddPolygon(std::move(vertices), surface->area);
            } catch (const std::invalid_argument& error) {
                Debug::LogError("Walkable polygon " + std::to_string(i) + " of '" +
                                surface->gameObject().name + "' left out: " + error.what());
            }
        }
    }
    // Agents stand on polygons of the old mesh: put them on the new one and find their paths again.
    _crowd.SetMesh(&_mesh);
    for (NavMeshAgent* agent : _agents)
        if (CrowdAgent* a = _crowd.Find(agent->_id); a != nullptr && a->HasPath())
            _crowd.SetDestination(*a, a->Destination());
}

void NavigationScene::Step() {
    if (_agents.empty())
        return;
    // Called for its rebuild alone, which must come before the agents and the crowd use the mesh.
    mesh();
    for (NavMeshAgent* agent : _agents)
        agent->BeforeStep();
    _crowd.Step(Time::deltaTime());
    for (NavMeshAgent* agent : _agents)
        agent->AfterStep();
}

}  // namespace Pelotrix::Detail
