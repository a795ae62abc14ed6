#pragma once

#include <algorithm>

#include "laboratory/DNAChain.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace Pelotrix {

// Keeps the helix framed: however many rungs this visit's chain has, it rises from the bench
// and fits below the coin bar, and it turns slowly.
class HelixStage : public Component {
public:
    Ref<DNAChain> chain;
    float maxHeight = 4.4f;  // between the coin display and the DNA shelf on a tall phone
    float baseY = -1.2f;
    float degreesPerSecond = 18;

protected:
    void Start() override {
        DNAChain* target = chain.Get();
        if (target == nullptr)
            return;
        float height = std::max(1, target->count - 1) * target->offsetY;
        float scale = std::min(1.6f, maxHeight / height);
        transform().localScale = Vector3::One() * scale;
        transform().localPosition = Vector3(0, baseY, 0);
    }
    void Update() override { transform().Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0)); }
};

}  // namespace Pelotrix
