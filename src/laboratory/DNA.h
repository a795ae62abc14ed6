#pragma once

#include "foundation/Catalogue.h"

namespace Pelotrix {

// One bought strand, as the DNA creator keeps it in its list.
class DNA {
public:
    explicit DNA(DNAType type) : _type(type) {}

    DNAType Type() const { return _type; }

private:
    DNAType _type;
};

}  // namespace Pelotrix
