/*
 * Derives one scale factor from the screen and reference sizes, and from it the canvas size,
 * rectangle and matrix. Enabled canvases join a shared list, which RootCanvases filters and sorts
 * for drawing. LateUpdate gives a root's transform the same centre and scale that ScreenMatrix
 * expresses.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Pelotrix {

float Canvas::scaleFactor() const {
    // At least 1, so the divisions below never meet a zero or negative reference size.
    float w = std::max(referenceResolution.x, 1.0f), h = std::max(referenceResolution.y, 1.0f);
    float byWidth = std::log2(static_cast<float>(Screen::width()) / w);
    float byHeight = std::log2(static_cast<float>(Screen::height()) / h);
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending the logarithms gives the geometric blend. For a 2160x1920 screen, a 1080x1920
    // reference and a match of 0.5, the logarithms are 1 and 0, so the factor is 2^0.5, about
    // 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vector2 Canvas::size() const {
    return Screen::size() / scaleFactor();
}

Rect Canvas::rect() const {
    Vector2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

Matrix4x4 Canvas::ScreenMatrix() const {
    float s = scaleFactor();
    return Matrix4x4::TRS({Screen::width() / 2.0f, Screen::height() / 2.0f, 0}, Quaternion(), {s, s, 1});
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    // References to canvases that are gone are dropped first, since the loop below dereferences
    // each one.
    std::erase_if(_enabled, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : _enabled) {
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c.Get());
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    _enabled.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(_enabled, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::LateUpdate() {
    // A nested canvas keeps its own transform, placed within the outer tree.
    if (!isRootCanvas())
        return;
    float s = scaleFactor();
    transform().localPosition = {Screen::width() / 2.0f, Screen::height() / 2.0f, 0};
    transform().localRotation = Quaternion();
    transform().localScale = {s, s, 1};
}

}  // namespace Pelotrix
