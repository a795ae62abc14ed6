#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/render/Color.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class RectTransform;

// Where and how one graphic is drawn this frame: its local rectangle (relative to its pivot),
// the matrix to framebuffer pixels and the alpha its groups give it.
struct UiDrawContext {
    RenderList& list;
    Matrix4x4 matrix;
    Rect rect;
    float alpha = 1;
};

// Something the interface layer draws and the pointer can hit: an image or a text.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer can hit it. Off, the pointer passes to whatever lies below.
    bool raycastTarget = true;
    // Set by a Button's colour transition; multiplies the colour when drawn.
    Color transitionTint = Color::White();

    Color DrawColor(float alpha) const;
    // Appends this graphic's items. Called by the interface layer in drawing order.
    virtual void Draw(const UiDrawContext& context) const = 0;

    // A quad covering `local` (a rectangle in the element's local space) under `matrix`,
    // rotated with it about the element's pivot.
    static UiQuad QuadFor(const Matrix4x4& matrix, const Rect& local);
};

}  // namespace Pelotrix
