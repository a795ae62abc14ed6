#pragma once

#include <string>

#include "foundation/Catalogue.h"

namespace Pelotrix {

// What a card tells about its monster: its name and four DNA shares, each a fill fraction
// from 0 to 1 of a stat bar.
struct Stats {
    std::string Name;
    float atomAmount = 0;
    float strengthAmount = 0;
    float agilityAmount = 0;
    float loveAmount = 0;

    // The share of one DNA kind.
    float Amount(DNAType type) const;
};

inline float Stats::Amount(DNAType type) const {
    switch (type) {
        case DNAType::Atom:
            return atomAmount;
        case DNAType::Agility:
            return agilityAmount;
        case DNAType::Strength:
            return strengthAmount;
        case DNAType::Love:
            return loveAmount;
    }
    return 0;
}

}  // namespace Pelotrix
