#pragma once

#include <memory>

#include "foundation/Catalogue.h"

namespace Pelotrix::DNAMain {

// A monster kind with its DNA kind and star level. Shared by reference between the egg that
// holds it, the nursery's saved list and whoever else was handed it.
class Monster {
public:
    Monster() = default;
    Monster(MobType type, DNAType dnaType, Stars stars) : _type(type), _dnaType(dnaType), _stars(stars) {}

    MobType Type() const { return _type; }
    void SetType(MobType type) { _type = type; }
    DNAType DnaType() const { return _dnaType; }
    void SetDnaType(DNAType dnaType) { _dnaType = dnaType; }
    Stars Star() const { return _stars; }
    void SetStar(Stars stars) { _stars = stars; }

    bool operator==(const Monster&) const = default;

private:
    // Field names are those of the stored stream.
    MobType _type = MobType::Empty;
    DNAType _dnaType = DNAType::Atom;
    Stars _stars = Stars::One;
};

using MonsterPtr = std::shared_ptr<Monster>;

// Whether every field names a member of its enumeration (a stored stream may hold any number).
inline bool HasMeaning(const Monster& monster) {
    return IsDefined(monster.Type()) && IsDefined(monster.DnaType()) && IsDefined(monster.Star());
}

}  // namespace Pelotrix::DNAMain
