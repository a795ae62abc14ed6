#pragma once

#include "mahjong/RaycastSelectPlate.h"

namespace Pelotrix {

// The tutorial board's tap selection: the same pick, handed to the tutorial slot row.
class RaycastSelectPlateTutorial : public RaycastSelectPlate {
protected:
    void Awake() override;  // the tutorial slot row on the same object
};

}  // namespace Pelotrix
