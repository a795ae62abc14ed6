#pragma once

#include "platform/core/Component.h"

namespace Pelotrix::Incubator {

// A click only logs "Hi".
class IncubatorButton : public Component {
public:
    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace Pelotrix::Incubator
