#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Catalogue.h"
#include "foundation/Egg.h"
#include "foundation/SavableValue.h"

namespace Pelotrix {

// The rule that turns a full DNA chain into an egg: the Atom share picks the rarity band,
// the other shares the monster within it. Owns the egg catalogue; the eggs it hands out
// are the catalogue's own records.
class DNACalculator {
public:
    static constexpr const char* kFirstEggsCountKey = "firstEggsCount";

    // How many chains with an Atom share of at least 0.8 give the fixed first eggs, one kind
    // each.
    static constexpr int32_t kFirstEggsCount = 5;
    // How many such chains have been judged, as stored; 0 when the stored count is unreadable.
    static int32_t FirstEggsJudged();

    // Builds the catalogue and binds "firstEggsCount". Call before anything else.
    void Init();

    // The egg for a list of strands; null for an empty list.
    DNAMain::EggPtr CalculateDNA(const std::vector<DNAType>& dnaList);
    // The last catalogue egg whose monster is of this kind; null when none is.
    DNAMain::EggPtr GetEggByMonster(MobType type) const;
    // A uniformly random catalogue egg of this rarity. ArgumentOutOfRangeException("rare")
    // for a value outside the rarities.
    DNAMain::EggPtr ReturnEggByRare(DNAMain::Rare rare) const;
    // A random egg of the next rarity (Legendary wraps to Common).
    // ArgumentOutOfRangeException("rare") for a value outside the rarities.
    DNAMain::EggPtr EggUpgradeEgg(DNAMain::Rare rare) const;

    const std::vector<DNAMain::EggPtr>& Eggs() const { return _eggs; }

private:
    MobType ChooseByBands() const;

    int32_t atomAmount = 0;
    int32_t strengthAmount = 0;
    int32_t loveAmount = 0;
    int32_t agilityAmount = 0;
    int32_t amount = 0;
    std::vector<DNAMain::EggPtr> _eggs;
    std::optional<Utils::SavableValue<int32_t>> _firstEggs;
};

}  // namespace Pelotrix
