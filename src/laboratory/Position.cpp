/*
 * Animates a slot's bar and reports to the rung above it. Awake looks up the bar's renderer and
 * the parent Connection once, and the other methods work through those handles, skipping any that
 * are empty.
 */
#include "laboratory/Position.h"

#include <algorithm>

#include "laboratory/Connection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace Pelotrix {

void Position::Awake() {
    if (Transform* target = bar.Get())
        _barMeshRenderer = target->GetComponentInChildren<MeshRenderer>(true);
    _connection = GetComponentInParent<Connection>(true);
}

bool Position::IsFilled() const {
    return transform().childCount() > 0;
}

void Position::GrowBar() {
    StartRoutine(GrowBarRoutine());
}

Routine Position::GrowBarRoutine() {
    // Without a bar the routine ends here, so SetConnection is not called either.
    if (!bar)
        co_return;
    Vector3 start = bar->localScale;
    float t = 0;
    for (;;) {
        // Tested before the step, so the bar spends one frame at full size before the rung is
        // told. The clamp below stops a long last frame from overshooting: t = 1.02 still gives a
        // scale of exactly one.
        if (t >= 1)
            break;
        t += Time::deltaTime();
        if (Transform* target = bar.Get())
            target->localScale = Vector3::Lerp(start, Vector3::One(), std::min(t, 1.0f));
        co_await NextFrame();
    }
    if (Connection* connection = _connection.Get())
        connection->SetConnection();
}

void Position::SetBarMaterial(const Material& material) {
    if (MeshRenderer* renderer = _barMeshRenderer.Get())
        renderer->material = material;
}

}  // namespace Pelotrix
