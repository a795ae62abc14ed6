/*
 * Scales, resizes and moves a panel so that it covers the screen's safe area. Awake must cache the
 * transforms before Start fits them; after that each LateUpdate compares the parent's pixel size
 * with the last one seen and fits again on a change.
 */
#include "shell/CanvasSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix::UI {

void CanvasSafeArea::Awake() {
    m_RectTransform = GetComponent<RectTransform>();
    if (Transform* parent = transform().parent())
        m_ParentRectTransform = parent->GetComponent<RectTransform>();
}

void CanvasSafeArea::Start() {
    if (Transform* parent = transform().parent())
        m_Canvas = parent->GetComponentInParent<Canvas>(true);
    Fit();
}

CanvasSafeArea::IntSize CanvasSafeArea::ParentPixelSize() const {
    RectTransform* parent = m_ParentRectTransform.Get();
    if (parent == nullptr)
        return {};
    Rect rect = parent->rect();
    Vector3 scale = parent->transform().lossyScale();
    // Whole pixels, so a change from 1080.2 to 1080.7 counts as no change.
    return {static_cast<int>(rect.width * scale.x), static_cast<int>(rect.height * scale.y)};
}

void CanvasSafeArea::LateUpdate() {
    IntSize size = ParentPixelSize();
    if (size == m_PreviousParentSize)
        return;
    m_PreviousParentSize = size;
    Fit();
}

void CanvasSafeArea::Fit() {
    RectTransform* own = m_RectTransform.Get();
    if (own == nullptr)
        return;
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0)
        return;
    Rect safe = Screen::safeArea();
    Rect parent =
        m_ParentRectTransform ? m_ParentRectTransform->rect() : RectTransform::ParentRectOf(transform());

    float rw = safe.width / width;
    float rh = safe.height / height;
    float k;
    // The scale follows the short side and sizeDelta corrects the long one. On a 1000 x 2000
    // screen with a safe area of 1000 x 1800, rw is 1 and rh is 0.9: the scale stays 1 and
    // sizeDelta.y is -0.1 of the parent's height.
    if (width < height) {
        own->sizeDelta = Vector2(0, (rh / rw - 1) * parent.height);
        k = rw;
    } else {
        own->sizeDelta = Vector2((rw / rh - 1) * parent.width, 0);
        k = rh;
    }
    transform().localScale = Vector3(k, k, 1);
    // The offset between the two centres: if that safe area starts at y = 0, y becomes 0 + 900 -
    // 1000 = -100.
    transform().localPosition =
        Vector3(safe.x + safe.width / 2 - width / 2, safe.y + safe.height / 2 - height / 2, 0);
}

}  // namespace Pelotrix::UI
