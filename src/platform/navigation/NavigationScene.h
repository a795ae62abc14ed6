#pragma once

#include <memory>
#include <vector>

#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationMesh.h"

namespace Pelotrix {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

namespace Detail {

// The walkable mesh of the running engine's scene, assembled from its enabled surfaces, and the
// crowd of its enabled agents. Created on first use; the engine's frame-start hook, which steps
// the crowd, keeps it alive as long as the engine lives, and every registered component holds it.
class NavigationScene {
public:
    static std::shared_ptr<NavigationScene> Current(bool create);

    // The mesh, first rebuilt from the surfaces if any of them changed.
    const NavigationMesh& mesh();
    NavigationCrowd& crowd();

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void SurfacesChanged() { _dirty = true; }
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    // One frame of walking: agents moved by others are placed where they now are, the crowd
    // steps by the frame's scaled time, and the agents' transforms follow.
    void Step();

private:
    void Rebuild();

    static inline std::weak_ptr<NavigationScene> _current;
    static inline Engine* _engine = nullptr;

    NavigationMesh _mesh;
    NavigationCrowd _crowd{&_mesh};
    std::vector<NavMeshSurface*> _surfaces;  // enable order: the mesh's polygon order
    std::vector<NavMeshAgent*> _agents;
    bool _dirty = false;
};

}  // namespace Detail
}  // namespace Pelotrix
