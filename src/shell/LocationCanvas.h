#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// A second, simpler all-incubators-full notice, shown at start in the incubator location.
class LocationCanvas : public Component {
public:
    Location location = Location::Incubator;
    Ref<GameObject> locationObject;

protected:
    void Start() override;
};

}  // namespace Pelotrix
