#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "shell/UIElement.h"

namespace Pelotrix {
class RectTransform;
}

namespace Pelotrix::UI {

// Scales its object between `minScale` (hidden) and `maxScale` (shown); while showing it
// grows past full size by up to `bounceKoef` and settles back.
class UIScaler : public UIElement {
public:
    bool isHidden = false;
    float showTime = 0.5f;
    Vector3 minScale{0, 0, 0};
    Vector3 maxScale{1, 1, 1};
    float bounceKoef = 0.4f;
    bool useUnscaledTime = true;

    void Show() override { isHidden = false; }
    void Hide() override { isHidden = true; }
    void ShowInstantly() override;
    void HideInstantly() override;
    void SetHidden(bool hidden) { isHidden = hidden; }

    float Progress() const { return _showProgress; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();

    Ref<RectTransform> _rectTransform;
    float _showProgress = 0;  // 0 shown .. 1 hidden
    float _showSpeed = 0;
};

}  // namespace Pelotrix::UI
