#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class Connection;
class MeshRenderer;

// One slot of a DNA chain rung. A placed strand is parented to the slot, so the slot is
// filled exactly while its transform has a child.
class Position : public Component {
public:
    Ref<Transform> bar;  // the connecting bar drawn from the slot into the helix

    bool IsFilled() const;
    // Grows the bar from its current scale to full size over one second of game time, then
    // tells the rung.
    void GrowBar();
    void SetBarMaterial(const Material& material);

protected:
    void Awake() override;  // finds the bar's renderer and the owning rung

private:
    Routine GrowBarRoutine();

    Ref<MeshRenderer> _barMeshRenderer;
    Ref<Connection> _connection;
};

}  // namespace Pelotrix
