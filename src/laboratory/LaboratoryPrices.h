#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Catalogue.h"

namespace Pelotrix {

// The laboratory's tuning: the coins a tap on the tap area earns and the DNA shop's offers,
// in the order the shop shows them.
struct LaboratoryPrices {
    struct Offer {
        DNAType type = DNAType::Atom;
        int32_t cost = 0;  // in coins

        bool operator==(const Offer&) const = default;
    };

    int32_t tapIncome = 0;
    std::vector<Offer> offers;

    // {"tapIncome": 5, "offers": [{"type": "Atom", "cost": 40}, ...]}: a whole number above 0
    // each, every DNA type at most once. Throws CatalogueError (foundation/CatalogueError.h)
    // naming the source and the field at fault.
    static LaboratoryPrices FromJson(const nlohmann::json& document, const std::string& source = "prices");
    static LaboratoryPrices LoadFile(const std::string& path);
};

}  // namespace Pelotrix
