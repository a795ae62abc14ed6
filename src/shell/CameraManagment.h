#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// The nursery's island cameras: one camera object per island, switched on and off by island.
class CameraManagment : public Component {
public:
    Ref<GameObject> strengthIslandCamera;
    Ref<GameObject> agilityIslandCamera;
    Ref<GameObject> atomIslandCamera;
    Ref<GameObject> loveIslandCamera;

    // ArgumentOutOfRangeException("islandType") outside the four DNA kinds.
    void SetCameraActive(DNAType islandType, bool isActive);
    DNAType ActiveIslandType() const { return _activeIslandType; }

protected:
    // Keys where a keyboard is attached: A atom, S love, D agility, F strength; Z switches the
    // last island's camera off.
    void Update() override;

private:
    DNAType _activeIslandType = DNAType::Atom;
};

}  // namespace Pelotrix
