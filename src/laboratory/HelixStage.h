#pragma once

#include <algorithm>
#include <cmath>

#include "laboratory/DNAChain.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

// Keeps the helix framed: however many rungs this visit's chain has, it rises from the bench
// (or from just above the shelf, where the shelf hides the bench) and ends under the count
// plate, with a margin at both ends; it fits again when the window changes size, and it turns
// slowly.
class HelixStage : public Component {
public:
    Ref<DNAChain> chain;
    Ref<RectTransform> plate;  // the chain reaches up to just under it
    Ref<RectTransform> shelf;  // and starts just above it
    float maxScale = 1.6f;
    float baseY = -1.2f;  // the bench's top
    float degreesPerSecond = 18;

protected:
    void Start() override { Fit(); }
    void Update() override {
        if (Screen::size() != _fittedFor)
            Fit();
        transform().Rotate(Vector3(0, degreesPerSecond * Time::deltaTime(), 0));
    }

private:
    // Where a rung's slot stands off the axis, and a strand's radius, in rung units.
    static constexpr float kSlotReach = 0.7f;
    static constexpr float kStrandRadius = 0.15f;

    // The world height at which the ray through the screen row meets the upright plane at
    // depth z.
    static float RowHeightAt(const Camera& camera, float row, float z) {
        Ray ray = camera.ScreenPointToRay({Screen::width() / 2.0f, row});
        if (std::abs(ray.direction.z) < 1e-6f)
            return ray.origin.y;
        return ray.origin.y + ray.direction.y * (z - ray.origin.z) / ray.direction.z;
    }

    void Fit() {
        _fittedFor = Screen::size();
        DNAChain* target = chain.Get();
        Camera* camera = Camera::main();
        if (target == nullptr)
            return;
        const float height = std::max(1, target->count - 1) * target->offsetY;
        float scale = maxScale;
        float base = baseY;
        if (camera != nullptr && plate.Get() != nullptr && shelf.Get() != nullptr) {
            const float margin = 0.02f * Screen::height();
            const float topRow = plate->ScreenRect().YMax() + margin;
            const float bottomRow = shelf->ScreenRect().YMin() - margin;
            // The turning strands come as near and go as far as the slot's reach: each end
            // must clear its row at both depths.
            auto baseFor = [&](float s) {
                const float depth = s * (kSlotReach + kStrandRadius);
                const float floor =
                    std::max(RowHeightAt(*camera, bottomRow, -depth), RowHeightAt(*camera, bottomRow, depth));
                return std::max(baseY, floor + s * kStrandRadius);
            };
            auto fits = [&](float s) {
                const float depth = s * (kSlotReach + kStrandRadius);
                const float ceiling =
                    std::min(RowHeightAt(*camera, topRow, -depth), RowHeightAt(*camera, topRow, depth));
                return baseFor(s) + s * (height + kStrandRadius) <= ceiling;
            };
            if (!fits(scale)) {
                float low = 0;
                float high = maxScale;
                for (int step = 0; step < 24; ++step) {
                    const float middle = (low + high) / 2;
                    (fits(middle) ? low : high) = middle;
                }
                scale = low;
            }
            base = baseFor(scale);
        }
        transform().localScale = Vector3::One() * scale;
        transform().localPosition = Vector3(0, base, 0);
    }

    Vector2 _fittedFor;
};

}  // namespace Pelotrix
