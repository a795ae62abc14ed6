#pragma once

#include <memory>
#include <utility>

#include "foundation/Catalogue.h"
#include "foundation/Monster.h"

namespace Pelotrix::DNAMain {

// An egg travelling from the laboratory to an incubator. Its rarity is its own, independent
// of the monster it holds; the monster may be absent.
class Egg {
public:
    Egg() = default;
    Egg(DNAMain::EggType eggType, DNAMain::Rare rare, MonsterPtr monster)
        : _eggType(eggType), _rare(rare), _monster(std::move(monster)) {}

    DNAMain::EggType EggType() const { return _eggType; }
    void SetEggType(DNAMain::EggType eggType) { _eggType = eggType; }
    DNAMain::Rare Rare() const { return _rare; }
    void SetRare(DNAMain::Rare rare) { _rare = rare; }
    const MonsterPtr& Monster() const { return _monster; }
    void SetMonster(MonsterPtr monster) { _monster = std::move(monster); }

private:
    // Field names are those of the stored stream.
    DNAMain::EggType _eggType = DNAMain::EggType::ArmadilEgg;
    DNAMain::Rare _rare = DNAMain::Rare::Common;
    MonsterPtr _monster;
};

using EggPtr = std::shared_ptr<Egg>;

// Equal kind, rarity and monster: the same egg, whichever copy holds it.
inline bool SameEgg(const Egg& a, const Egg& b) {
    if (a.EggType() != b.EggType() || a.Rare() != b.Rare())
        return false;
    if (!a.Monster() || !b.Monster())
        return a.Monster() == b.Monster();
    return *a.Monster() == *b.Monster();
}

// Whether kind, rarity and the monster inside (if any) all name members of their enumerations.
inline bool HasMeaning(const Egg& egg) {
    return IsDefined(egg.EggType()) && IsDefined(egg.Rare()) &&
           (!egg.Monster() || HasMeaning(*egg.Monster()));
}

}  // namespace Pelotrix::DNAMain
