#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "foundation/EggObject.h"

namespace Pelotrix {

// The authored looks of every egg kind: shell picture, decoration and the monster inside.
class EggSO {
public:
    std::vector<EggObject> EggObjects;

    // The first entry of this kind; null when the catalogue has none.
    const EggObject* Egg(DNAMain::EggType type) const;
};

}  // namespace Pelotrix
