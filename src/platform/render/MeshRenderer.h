#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Pelotrix {

// Draws one procedural shape with its object's world transform. The material belongs to this
// renderer: changing its colour changes no other object.
class MeshRenderer : public Renderer {
public:
    MeshKind mesh = MeshKind::Box;
    Material material;  // colour (alpha below 1 draws blended), optional texture, unlit flag

    void AppendTo(RenderList& list) const override;
};

}  // namespace Pelotrix
