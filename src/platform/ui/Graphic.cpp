/*
 * Prepares a graphic for drawing: its final colour, and the rectangle, rotation and pivot that
 * stand for a transformed local rectangle.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

namespace Pelotrix {

Color Graphic::DrawColor(float alpha) const {
    Color c = color * transitionTint;
    c.a *= alpha;
    return c;
}

UiQuad Graphic::QuadFor(const Matrix4x4& matrix, const Rect& local) {
    Vector3 origin = matrix.MultiplyPoint({0, 0, 0});
    // The lengths of the matrix's first two columns are the axis scales, whatever the rotation.
    float sx = std::hypot(matrix.At(0, 0), matrix.At(1, 0));
    float sy = std::hypot(matrix.At(0, 1), matrix.At(1, 1));
    UiQuad quad;
    quad.rect = {origin.x + local.x * sx, origin.y + local.y * sy, local.width * sx, local.height * sy};
    quad.rotation = std::atan2(matrix.At(1, 0), matrix.At(0, 0)) * Mathf::Rad2Deg;
    if (std::fabs(quad.rotation) < 1e-4f)
        quad.rotation = 0;
    // The pivot is the local origin as a fraction of the rectangle: x -50 with width 100 gives
    // 0.5. An empty rectangle keeps the default pivot, avoiding a division by zero.
    if (local.width != 0 && local.height != 0)
        quad.pivot = {-local.x / local.width, -local.y / local.height};
    return quad;
}

}  // namespace Pelotrix
