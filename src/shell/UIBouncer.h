#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class RectTransform;
}

namespace Pelotrix::UI {

// Pulses its object once per `bounceTime`: up to 1 + `bounceKoef` of its size and back,
// then a short rest.
class UIBouncer : public Component {
public:
    bool isBouncing = true;
    float bounceTime = 0.5f;
    float bounceKoef = 0.05f;
    bool useUnscaledTime = true;

    bool IsBouncing() const { return isBouncing; }
    void IsBouncing(bool value) { isBouncing = value; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<RectTransform> _rectTransform;
    bool _isGrowing = true;
    float _bounceProgress = 0;
    float _bounceSpeed = 0;
};

}  // namespace Pelotrix::UI
