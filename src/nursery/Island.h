#pragma once

#include "foundation/Catalogue.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// One island of the nursery, coloured by its DNA kind.
class Island : public Component {
public:
    DNAType islandDNAType = DNAType::Atom;
    Ref<Transform> spawnPosition;

    DNAType IslandType() const { return islandDNAType; }

    // Creates `monster` at `position` with no rotation.
    GameObject& SpawnMonster(const Template& monster, Vector3 position);
};

}  // namespace Pelotrix
