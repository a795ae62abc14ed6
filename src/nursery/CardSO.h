#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Catalogue.h"
#include "nursery/Card.h"
#include "nursery/ShirtSO.h"
#include "nursery/Stats.h"

namespace Pelotrix {

class CardSO;
using CardSOPtr = std::shared_ptr<CardSO>;

// The three cards of one monster kind, one per star level, with the kind's stats and faces.
class CardSO {
public:
    Pelotrix::Stats Stats;
    std::string Description;
    ShirtSOPtr Shirt;
    MobType Type = MobType::Empty;
    CardPtr OneStar = std::make_shared<Card>();
    CardPtr TwoStars = std::make_shared<Card>();
    CardPtr ThreeStars = std::make_shared<Card>();

    // Copies the asset's kind and faces into its three cards; a card's own kind and faces are
    // never authored apart from the asset's.
    void SetType();

    // The card catalogue from its authored form:
    //   {"cards": [{"type": "Owl", "dna": "Agility", "name": "Owl", "description": "...",
    //               "stats": {"atom": 0.8, "agility": 0.1, "strength": 0.05, "love": 0.05}}, ...]}
    // in row order. Each entry takes the faces of its DNA kind from `shirts` (a bare set of that
    // kind when absent). Throws CatalogueError naming `source` and the entry.
    static std::vector<CardSOPtr> FromJson(const nlohmann::json& document,
                                           const std::map<DNAType, ShirtSOPtr>& shirts,
                                           const std::string& source = "card catalogue");
    static std::vector<CardSOPtr> LoadFile(const std::string& path,
                                           const std::map<DNAType, ShirtSOPtr>& shirts);
};

}  // namespace Pelotrix
