#pragma once

#include "platform/core/Component.h"
#include "platform/core/PointerEventData.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {

// Turns its object's shape gold on a tap and back on the next.
class DevTapColour final : public Component {
public:
    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData&) override {
        auto* renderer = GetComponent<MeshRenderer>();
        if (renderer == nullptr)
            return;
        if (!_tapped)
            _original = renderer->material.color;
        _tapped = !_tapped;
        renderer->material.color = _tapped ? Color::FromRgb(0xF2C230) : _original;
    }

private:
    bool _tapped = false;
    Color _original;
};

}  // namespace Pelotrix
