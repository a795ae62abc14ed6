#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Canvas;
class RectTransform;
}  // namespace Pelotrix

namespace Pelotrix::UI {

// Fits its panel to the screen's safe area (clear of notches and rounded corners), again
// whenever the parent's size in pixels changes.
class CanvasSafeArea : public Component {
public:
    void Fit();

protected:
    void Awake() override;       // takes its own and the parent's UI transform
    void Start() override;       // finds the canvas, then fits
    void LateUpdate() override;  // refits at the end of a frame in which the parent resized

private:
    struct IntSize {
        int x = 0;
        int y = 0;
        bool operator==(const IntSize&) const = default;
    };
    IntSize ParentPixelSize() const;

    Ref<RectTransform> m_RectTransform;
    Ref<RectTransform> m_ParentRectTransform;
    Ref<Canvas> m_Canvas;
    IntSize m_PreviousParentSize;
};

}  // namespace Pelotrix::UI
