#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace Pelotrix {

// The root of a 2D interface tree. Its rectangle is the whole screen in canvas units: the
// screen's size divided by the scale factor, which follows the screen's width, its height or
// a blend of both (matchWidthOrHeight 0: width, 1: height, geometric blend between) relative
// to the portrait reference resolution. Canvases are drawn by sortingOrder (higher on top,
// equal orders in the order they were enabled). A Canvas below another one is part of the
// outer tree and has no rectangle or order of its own.
class Canvas : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    Vector2 referenceResolution = kReferenceResolution;
    // Portrait phones differ mostly in their height: following the width keeps every row of
    // the layout on screen and leaves the extra height to stretching anchors.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Framebuffer pixels per canvas unit, for the current Screen size.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vector2 size() const;
    // The canvas rectangle in its local space: centred on the origin.
    Rect rect() const;
    // Canvas units (origin at the screen's centre) to framebuffer pixels.
    Matrix4x4 ScreenMatrix() const;
    bool isRootCanvas() const;

    // Enabled root canvases on active objects, in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases();

protected:
    void OnEnable() override;    // joins the drawing order
    void OnDisable() override;   // leaves it
    void LateUpdate() override;  // keeps the Transform at the screen's centre and scale

private:
    static inline std::vector<Ref<Canvas>> _enabled;
};

}  // namespace Pelotrix
