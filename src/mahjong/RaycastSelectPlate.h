#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

namespace Pelotrix {
class PlayerTileManager;

// The board's tap selection: a tap during play on an open tile of a selectable layer sends
// that tile to the slot row.
class RaycastSelectPlate : public Component {
public:
    int whatIsInteractable = Physics::DefaultRaycastLayers;

    // The first collider under the pointer, along the main camera's ray.
    std::optional<RaycastHit> CastRay() const;

protected:
    void Awake() override;  // the slot manager on the same object
    void Update() override;

    Ref<PlayerTileManager> _playerTileManager;
};

}  // namespace Pelotrix
