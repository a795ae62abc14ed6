/*
 * Passes the shape's kind, not its vertices, to the frame's list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace Pelotrix {

void MeshRenderer::AppendTo(RenderList& list) const {
    list.AddMesh(mesh, transform().LocalToWorld(), material);
}

}  // namespace Pelotrix
