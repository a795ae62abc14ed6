#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

class Canvas;

// The rectangle of a 2D interface element, laid out inside its parent's rectangle.
//
// Interface space runs like the framebuffer: x to the right, y downwards, so an anchor or
// pivot of (0, 0) is the top-left corner and (1, 1) the bottom-right one. Units are canvas
// units (reference pixels); the root Canvas maps them to framebuffer pixels.
//
// The anchors are fractions of the parent's rectangle. The element's size is the distance
// between its anchors plus sizeDelta; its pivot (a fraction of its own rectangle) sits at the
// point between the anchors that the pivot names, moved by anchoredPosition. Rotation and
// scale come from the object's Transform, about the pivot. Each layout writes the pivot's
// place into the Transform's local x and y; a local position written there directly since
// the last layout is taken as a move of the pivot (anchoredPosition follows it).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    // Set by a Button's press transition: multiplies the local scale when the element is drawn
    // and hit, without touching the Transform (so animations of the scale are left alone).
    float transitionScale = 1;

    // Anchors at both corners of the parent, no offset: the element fills its parent.
    void Stretch();
    // Point anchors at `anchor` with the pivot there too, at `position` from it, of `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);

    // The element's rectangle relative to its pivot, in its own (unscaled) units.
    Rect rect() const;
    // The axis-aligned box the element covers in framebuffer pixels.
    Rect ScreenRect() const;
    // From the element's local space (origin at its pivot) to framebuffer pixels.
    Matrix4x4 ScreenMatrix() const;
    // The framebuffer point in local space; false when the element is degenerate.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The root canvas this element is drawn by, or null when it is under none.
    Canvas* canvas() const;

    // Lays the element out inside the parent rectangle (in the parent's local space) and
    // writes the pivot's place into the Transform. Returns the new local rectangle.
    Rect ApplyLayout(const Rect& parentRect) const;
    // The rectangle children lay out in: a root canvas's own, else the nearest ancestor
    // element's, else the screen (one unit per pixel, origin top-left).
    static Rect ParentRectOf(const Transform& transform);
    // Local space of `transform` to framebuffer pixels, for any object under a canvas.
    static Matrix4x4 ScreenMatrixOf(const Transform& transform);
    // The transform's local matrix with an element's transitionScale applied.
    static Matrix4x4 LocalMatrixOf(const Transform& transform);
    // A framebuffer point in the local space of `matrix` (its x/y plane); false when degenerate.
    static bool ScreenPointToLocal(const Matrix4x4& matrix, Vector2 screenPoint, Vector2& local);
    // The axis-aligned framebuffer box of a local rectangle under a matrix.
    static Rect BoundsOf(const Matrix4x4& matrix, const Rect& local);

private:
    mutable Vector2 _writtenPosition;
    mutable bool _positionWritten = false;
};

}  // namespace Pelotrix
