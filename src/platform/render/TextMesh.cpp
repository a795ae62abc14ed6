/*
 * Queues one Text3DItem per call, its size scaled by the object's vertical world scale.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Transform.h"

namespace Pelotrix {

void TextMesh::AppendTo(RenderList& list) const {
    float size = fontSize * transform().lossyScale().y;
    // Negating the comparison also drops a NaN size, which size <= 0 would let through.
    if (text.empty() || !(size > 0))
        return;
    Text3DItem item;
    item.text = text;
    item.position = transform().position();
    item.fontSize = size;
    item.color = color;
    item.bold = bold;
    item.alignment = alignment;
    list.texts3D.push_back(std::move(item));
}

}  // namespace Pelotrix
