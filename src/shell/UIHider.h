#pragma once

#include "platform/core/Ref.h"
#include "shell/UIElement.h"

namespace Pelotrix {
class CanvasGroup;
}

namespace Pelotrix::UI {

// Fades its object's canvas group between `showAlpha` and `hideAlpha`. Interactivity and
// input blocking follow the target at once, not the fade.
class UIHider : public UIElement {
public:
    bool isHidden = false;
    float showTime = 0.3f;
    bool useUnscaledTime = true;
    float showAlpha = 1;
    float hideAlpha = 0;

    void Show() override { isHidden = false; }
    void Hide() override { isHidden = true; }
    void ShowInstantly() override;
    void HideInstantly() override;
    void SetHidden(bool hidden) { isHidden = hidden; }

    float Progress() const { return _currentAlpha; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    Ref<CanvasGroup> _canvasGroup;
    float _currentAlpha = 0;  // 0 shown .. 1 hidden
    float _alphaChangeSpeed = 0;
};

}  // namespace Pelotrix::UI
