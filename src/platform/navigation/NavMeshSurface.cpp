/*
 * Keeps a surface's polygons and tells the navigation scene when they change. The list belongs to
 * the component and survives disabling; only an enabled surface is registered with the scene.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavigationMesh.h"
#include "platform/navigation/NavigationScene.h"

namespace Pelotrix {

void NavMeshSurface::AddPolygon(std::vector<Vector3> vertices) {
    _polygons.push_back(std::move(vertices));
    BuildNavMesh();
}

void NavMeshSurface::AddRectangle(Vector3 center, float sizeX, float sizeZ, float yawDegrees) {
    AddPolygon(NavigationMesh::Rectangle(center, sizeX, sizeZ, yawDegrees));
}

void NavMeshSurface::ClearPolygons() {
    _polygons.clear();
    BuildNavMesh();
}

// Does nothing while disabled; polygons added then are kept and come in with AddSurface on
// enabling.
void NavMeshSurface::BuildNavMesh() {
    if (_navigation)
        _navigation->SurfacesChanged();
}

void NavMeshSurface::OnEnable() {
    _navigation = Detail::NavigationScene::Current(true);
    if (_navigation)
        _navigation->AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (_navigation)
        _navigation->RemoveSurface(*this);
    _navigation.reset();
}

}  // namespace Pelotrix
