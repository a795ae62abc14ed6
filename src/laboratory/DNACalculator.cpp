/*
 * Judges a list of strands and answers with an egg from a fixed catalogue. Init must run first,
 * since it fills the catalogue and binds the stored count that CalculateDNA raises. CalculateDNA
 * tallies the strands into members, gives a fixed egg for the earliest mostly-Atom lists, and
 * otherwise lets ChooseByBands read those tallies. Both ways end in GetEggByMonster. The upgrade
 * path is separate: it ignores strands and draws at random within a rarity.
 */
#include "laboratory/DNACalculator.h"

#include <array>
#include <memory>

#include "foundation/Exceptions.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace Pelotrix {

using DNAMain::Egg;
using DNAMain::EggPtr;
using DNAMain::EggType;
using DNAMain::Monster;
using DNAMain::Rare;

namespace {

// One egg kind with its rarity, its monster and the strand type given to that monster.
struct CatalogueRow {
    EggType egg;
    Rare rare;
    MobType monster;
    DNAType dna;
};

// Order matters: look-ups keep the last match and random picks index this order.
constexpr std::array<CatalogueRow, 23> kCatalogue = {{
    {EggType::SnakeEgg, Rare::Legendary, MobType::Snake, DNAType::Agility},
    {EggType::DarkDragonEgg, Rare::Legendary, MobType::DarkDragon, DNAType::Strength},
    {EggType::FireDragonEgg, Rare::Legendary, MobType::FireDragon, DNAType::Love},
    {EggType::MutantEgg, Rare::Epic, MobType::Mutant, DNAType::Atom},
    {EggType::ScarecrowEgg, Rare::Epic, MobType::Scarecrow, DNAType::Atom},
    {EggType::WolfEgg, Rare::Epic, MobType::Wolf, DNAType::Agility},
    {EggType::FairyEgg, Rare::Epic, MobType::Fairy, DNAType::Love},
    {EggType::BizunEgg, Rare::Epic, MobType::Bizun, DNAType::Strength},
    {EggType::GhostEgg, Rare::Rare, MobType::Ghost, DNAType::Agility},
    {EggType::BombEgg, Rare::Rare, MobType::Bomb, DNAType::Atom},
    {EggType::ArmadilEgg, Rare::Rare, MobType::Armadil, DNAType::Strength},
    {EggType::BlueberryEgg, Rare::Rare, MobType::Blueberry, DNAType::Strength},
    {EggType::PincerdeerEgg, Rare::Rare, MobType::Pincerdeer, DNAType::Strength},
    {EggType::CrabRedEgg, Rare::Common, MobType::CrabRed, DNAType::Strength},
    {EggType::CrabGreenEgg, Rare::Common, MobType::CrabGreen, DNAType::Atom},
    {EggType::BlueFlowerEgg, Rare::Common, MobType::BlueFlower, DNAType::Atom},
    {EggType::OwlEgg, Rare::Common, MobType::Owl, DNAType::Agility},
    {EggType::CactusEgg, Rare::Uncommon, MobType::Cactus, DNAType::Strength},
    {EggType::FlowerEgg, Rare::Uncommon, MobType::Flower, DNAType::Atom},
    {EggType::RabbitEgg, Rare::Uncommon, MobType::Rabbit, DNAType::Love},
    {EggType::SpiderbatEgg, Rare::Uncommon, MobType::Spiderbat, DNAType::Agility},
    {EggType::WormEgg, Rare::Uncommon, MobType::Worm, DNAType::Agility},
    {EggType::CrabWithBlueShieldEgg, Rare::Common, MobType::CrabWithBlueShield, DNAType::Love},
}};

// The eggs of the first five mostly-Atom lists, by the new value of "firstEggsCount".
constexpr std::array<MobType, DNACalculator::kFirstEggsCount> kFirstEggs = {
    MobType::Owl, MobType::CrabGreen, MobType::CrabRed, MobType::CrabWithBlueShield, MobType::BlueFlower};

}  // namespace

void DNACalculator::Init() {
    // Clearing first keeps a second Init from doubling the catalogue.
    _eggs.clear();
    _eggs.reserve(kCatalogue.size());
    for (const CatalogueRow& row : kCatalogue) {
        _eggs.push_back(std::make_shared<Egg>(row.egg, row.rare,
                                              std::make_shared<Monster>(row.monster, row.dna, Stars::One)));
    }
    _firstEggs.emplace(kFirstEggsCountKey, 0, false, Utils::kDefaultWhenUnreadable);
}

// Reads through a temporary value of its own, so it works without an initialised calculator.
int32_t DNACalculator::FirstEggsJudged() {
    return Utils::SavableValue<int32_t>(kFirstEggsCountKey, 0, false, Utils::kDefaultWhenUnreadable).Value();
}

EggPtr DNACalculator::CalculateDNA(const std::vector<DNAType>& dnaList) {
    // The tallies are members and would otherwise carry over from the previous list.
    atomAmount = strengthAmount = loveAmount = agilityAmount = 0;
    amount = static_cast<int32_t>(dnaList.size());
    for (DNAType dna : dnaList) {
        switch (dna) {
            case DNAType::Atom:
                ++atomAmount;
                break;
            case DNAType::Agility:
                ++agilityAmount;
                break;
            case DNAType::Strength:
                ++strengthAmount;
                break;
            case DNAType::Love:
                ++loveAmount;
                break;
        }
    }
    // Has to come before the band test: with no strands 0 >= 4 * 0 holds, and an empty list would
    // raise the stored count.
    if (amount == 0)
        return nullptr;

    // Shares are compared as exact fractions of the list: the Atom share is at least k/5
    // exactly when 5 * atoms >= k * N, so a share on a bound belongs to the band above.
    const int64_t atomFifths = 5 * static_cast<int64_t>(atomAmount);
    const int64_t n = amount;
    // With 10 strands, 8 Atoms give 40 >= 40 and enter this band; 7 give 35 and do not.
    if (atomFifths >= 4 * n) {
        // Raised before use, so the first such list sees 1 and takes index 0, the Owl. It keeps
        // rising after the fixed eggs run out, and later lists fall through to the bands.
        _firstEggs->SetValue(_firstEggs->Value() + 1);
        int32_t firstEggs = _firstEggs->Value();
        if (firstEggs >= 1 && firstEggs <= static_cast<int32_t>(kFirstEggs.size())) {
            return GetEggByMonster(kFirstEggs[static_cast<size_t>(firstEggs - 1)]);
        }
    }
    return GetEggByMonster(ChooseByBands());
}

// Expects the tallies of a non-empty list. The Atom bands are tested from lowest to highest, so
// each test needs only its upper bound. Within a band the order of the tests settles ties.
MobType DNACalculator::ChooseByBands() const {
    // Two shares of the same list compare as their counts.
    const int64_t a = atomAmount, g = agilityAmount, s = strengthAmount, l = loveAmount;
    const int64_t atomFifths = 5 * a;
    const int64_t n = amount;

    if (atomFifths < n) {
        Debug::Log("Legendary egg");
        // Agility wins ties here: 1 Atom and 3 of each other strand in a list of 10 give Snake.
        if (g >= s && g >= l)
            return MobType::Snake;
        if (s >= g && s >= l)
            return MobType::DarkDragon;
        return MobType::FireDragon;
    }
    if (atomFifths < 2 * n) {
        Debug::Log("Epic egg");
        // Atom competes in this band too. The first two tests leave Strength out, so Bizun needs
        // Love above both Atom and Agility, and Strength above Love: 2 Atom, 1 Agility, 4 Strength
        // and 3 Love.
        if (a >= g && a >= l)
            return g >= s ? MobType::Mutant : MobType::Scarecrow;
        if (g >= a && g >= l)
            return MobType::Wolf;
        if (l >= s && l >= a && l >= g)
            return MobType::Fairy;
        return MobType::Bizun;
    }
    if (atomFifths < 3 * n) {
        Debug::Log("Rare egg");
        if (g >= s && g >= l)
            return l >= s ? MobType::Ghost : MobType::Bomb;
        if (l >= g && l >= s)
            return MobType::Armadil;
        // Strength strictly leads here, and the weaker two decide: 4 Atom, 1 Agility, 3 Strength
        // and 2 Love give Pincerdeer.
        return g < l ? MobType::Pincerdeer : MobType::Blueberry;
    }
    if (atomFifths < 4 * n) {
        Debug::Log("Uncommon egg");
        if (g >= s && g >= l)
            return s >= l ? MobType::Spiderbat : MobType::Worm;
        if (l >= g && l >= s)
            return g >= s ? MobType::Rabbit : MobType::Flower;
        return MobType::Cactus;
    }
    // An Atom share of 4/5 or more remains, reached when the new count is outside the fixed eggs.
    // A list of Atoms alone ties the other three at zero and gives Owl.
    if (g >= s && g >= l)
        return MobType::Owl;
    if (l >= g && l >= s)
        return g >= s ? MobType::BlueFlower : MobType::CrabWithBlueShield;
    return g >= l ? MobType::CrabGreen : MobType::CrabRed;
}

EggPtr DNACalculator::GetEggByMonster(MobType type) const {
    EggPtr found;
    // Runs to the end without stopping at a match, because the last one wins.
    for (const EggPtr& egg : _eggs) {
        if (egg->Monster() && egg->Monster()->Type() == type)
            found = egg;
    }
    return found;
}

EggPtr DNACalculator::ReturnEggByRare(Rare rare) const {
    std::vector<EggPtr> ofRarity;
    for (const EggPtr& egg : _eggs) {
        if (egg->Rare() == rare)
            ofRarity.push_back(egg);
    }
    // Only a value outside the rarities (or a calculator not yet initialised) finds none.
    if (ofRarity.empty())
        throw ArgumentOutOfRangeException("rare");
    // Relies on the upper bound being excluded: the three Legendary eggs need indices 0 to 2.
    return ofRarity[static_cast<size_t>(Random::Range(0, static_cast<int>(ofRarity.size())))];
}

// Steps Common, Uncommon, Rare, Epic, Legendary, spelled out case by case so the result does not
// depend on the enum's numeric order.
EggPtr DNACalculator::EggUpgradeEgg(Rare rare) const {
    switch (rare) {
        case Rare::Common:
            return ReturnEggByRare(Rare::Uncommon);
        case Rare::Uncommon:
            return ReturnEggByRare(Rare::Rare);
        case Rare::Rare:
            return ReturnEggByRare(Rare::Epic);
        case Rare::Epic:
            return ReturnEggByRare(Rare::Legendary);
        case Rare::Legendary:
            return ReturnEggByRare(Rare::Common);
    }
    // Reached only by a value that matches no named rarity, such as one cast from a bad number.
    throw ArgumentOutOfRangeException("rare");
}

}  // namespace Pelotrix
