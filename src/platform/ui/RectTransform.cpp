/*
 * Lays interface elements out on demand and maps between their local space and framebuffer pixels.
 * rect() first asks for the parent's rectangle, which can recurse up to a root canvas or the
 * screen, and ApplyLayout then writes the pivot's place into the Transform. ScreenMatrixOf
 * multiplies local matrices up the same chain, laying out the elements it passes. Bounds and hit
 * tests build on these two results, so even const queries here can change Transforms.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace Pelotrix {

namespace {

const Canvas* RootCanvasOn(const Transform& transform) {
    const Canvas* canvas = transform.gameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) const {
    // A root canvas supplies its own rectangle; the anchors are ignored and the Transform is left
    // as it is.
    if (const Canvas* canvas = RootCanvasOn(transform()))
        return canvas->rect();
    Vector2 lo{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
    Vector2 hi{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
    // With anchors 0 and 1 across a parent from x 0 to 200, a sizeDelta of -20 gives a width of
    // 180, and a pivot of 0.5 puts the reference point at 100.
    Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};

    Vector3& local = transform().localPosition;
    auto* self = const_cast<RectTransform*>(this);
    // Exact comparison works because the stored copy holds the very floats written last time. With
    // the reference at 100 and 110 written, a local x set to 130 turns anchoredPosition into 30.
    // Such a write wins over a change to anchoredPosition made since the last layout. Before the
    // first layout the Transform's position is not read.
    if (_positionWritten && (local.x != _writtenPosition.x || local.y != _writtenPosition.y))
        self->anchoredPosition = {local.x - reference.x, local.y - reference.y};
    Vector2 at = reference + anchoredPosition;
    local.x = at.x;
    local.y = at.y;
    _writtenPosition = at;
    _positionWritten = true;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Ancestors with neither an element nor a root canvas are skipped, so plain grouping objects do
// not affect the layout.
Rect RectTransform::ParentRectOf(const Transform& transform) {
    for (const Transform* up = transform.parent(); up != nullptr; up = up->parent()) {
        if (const auto* element = up->gameObject().GetComponent<RectTransform>())
            return element->rect();
        if (const Canvas* canvas = RootCanvasOn(*up))
            return canvas->rect();
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::rect() const {
    return ApplyLayout(ParentRectOf(transform()));
}

Matrix4x4 RectTransform::LocalMatrixOf(const Transform& transform) {
    const auto* element = transform.gameObject().GetComponent<RectTransform>();
    if (element == nullptr || element->transitionScale == 1)
        return transform.LocalMatrix();
    Vector3 scale = transform.localScale * element->transitionScale;
    return Matrix4x4::TRS(transform.localPosition, transform.localRotation, scale);
}

Matrix4x4 RectTransform::ScreenMatrixOf(const Transform& transform) {
    // The canvas matrix already leads to framebuffer pixels, so the climb ends here. Without a
    // root canvas, the result is relative to the space of the topmost object.
    if (const Canvas* canvas = RootCanvasOn(transform))
        return canvas->ScreenMatrix();
    if (const auto* element = transform.gameObject().GetComponent<RectTransform>())
        element->rect();  // brings the Transform's local position up to date
    Matrix4x4 local = LocalMatrixOf(transform);
    if (transform.parent() == nullptr)
        return local;
    return ScreenMatrixOf(*transform.parent()) * local;
}

Matrix4x4 RectTransform::ScreenMatrix() const {
    return ScreenMatrixOf(transform());
}

// All four corners are needed because rotation can make any of them the outermost. A 10 by 2
// rectangle turned a quarter gives a box 2 wide and 10 high.
Rect RectTransform::BoundsOf(const Matrix4x4& matrix, const Rect& local) {
    const Vector3 corners[] = {{local.x, local.y, 0},
                               {local.XMax(), local.y, 0},
                               {local.x, local.YMax(), 0},
                               {local.XMax(), local.YMax(), 0}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vector3& corner : corners) {
        Vector3 p = matrix.MultiplyPoint(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect RectTransform::ScreenRect() const {
    Rect local = rect();
    return BoundsOf(ScreenMatrix(), local);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    return ScreenPointToLocal(ScreenMatrix(), screenPoint, local);
}

bool RectTransform::ScreenPointToLocal(const Matrix4x4& m, Vector2 screenPoint, Vector2& local) {
    // Only the x/y part matters: solve the 2x2 system of the matrix's plane.
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    float det = a * d - b * c;
    // An element scaled to zero on an axis has no inverse; `local` is then left unchanged.
    if (std::fabs(det) < 1e-12f)
        return false;
    float px = screenPoint.x - m.At(0, 3), py = screenPoint.y - m.At(1, 3);
    // With a scale of 2 and an offset of 50, a screen x of 70 gives px 20 and det 4, hence local x
    // 2 * 20 / 4 = 10.
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, local))
        return false;
    Rect r = rect();
    // Both edges count as inside, so a point on the border shared by two neighbours is in both.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

// The search starts at this object and passes over nested canvases that are not root.
Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (auto* found = t->gameObject().GetComponent<Canvas>(); found != nullptr && found->isRootCanvas())
            return found;
    }
    return nullptr;
}

}  // namespace Pelotrix
