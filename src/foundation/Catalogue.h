/*
 * Defines the enumerations that game logic, saves and animations share, and pairs each with an
 * EnumTraits specialisation holding its names as text. Enumerators carry no explicit numbers, so
 * their position is their value, and each names array has to list them in the same order. Saves
 * depend on both forms: DataSaver stores a monster's star level as an index but a chosen card as
 * two names. Inserting, moving or renaming a member can therefore change the meaning of data
 * already stored.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

// The shared enumerations of the game. Member names are part of the save format and of the
// animation contract: they must stay exactly as written here.

namespace Pelotrix {

// `Empty` and `NextEvolution` are markers; the monsters proper are 1 to 23.
enum class MobType : int32_t {
    // Being 0, this is also what a value-initialised MobType holds, so a kind nobody has set reads
    // as the marker and not as a monster.
    Empty,
    Armadil,
    Bizun,
    CrabRed,
    CrabGreen,
    Owl,
    Pincerdeer,
    Blueberry,
    Cactus,
    Spiderbat,
    Worm,
    BlueFlower,
    Bomb,
    CrabWithBlueShield,
    DarkDragon,
    FireDragon,
    Fairy,
    Flower,
    Ghost,
    Mutant,
    Rabbit,
    Scarecrow,
    Snake,
    Wolf,
    // Stays last, at 24. A new monster goes in front of it and needs a matching egg below as well
    // as an entry in both names arrays.
    NextEvolution,
};

// A portrait's background colour follows from this: MonsterDnaType picks the member for a kind and
// DnaColor turns it into a colour.
enum class DNAType : int32_t { Atom, Agility, Strength, Love };

// `None` marks a monster not yet unlocked.
enum class Stars : int32_t { One, Two, Three, None };

// Member names are animation state names.
enum class EggAnimations : int32_t { Idle, Intro, Jump, Cracking, LevelUp };

// Has the same names and values as the first two members of Location, but as a scoped enum it does
// not convert to it without a cast.
enum class EggUILocation : int32_t { Laboratory, Incubator };

// Idle is last here, at 3, but first in EggAnimations, at 0, so an index from one must not be used
// with the other.
enum class BonusEggAnimations : int32_t { First, Second, Third, Idle };

// Location order is not scene order.
enum class Location : int32_t { Laboratory, Incubator, Nurseling, Library, Mahjong };

namespace DNAMain {

// One egg kind per monster, in monster order: egg value + 1 is the monster's `MobType`.
enum class EggType : int32_t {
    // With no marker in front, eggs sit one below their monsters: OwlEgg is 4 and Owl is 5,
    // WolfEgg is 22 and Wolf is 23. An egg added out of step would hatch the wrong kind for all
    // that follow.
    ArmadilEgg,
    BizunEgg,
    CrabRedEgg,
    CrabGreenEgg,
    OwlEgg,
    PincerdeerEgg,
    BlueberryEgg,
    CactusEgg,
    SpiderbatEgg,
    WormEgg,
    BlueFlowerEgg,
    BombEgg,
    CrabWithBlueShieldEgg,
    DarkDragonEgg,
    FireDragonEgg,
    FairyEgg,
    FlowerEgg,
    GhostEgg,
    MutantEgg,
    RabbitEgg,
    ScarecrowEgg,
    SnakeEgg,
    WolfEgg,
};

// Ordered from lowest to highest.
enum class Rare : int32_t { Common, Uncommon, Rare, Epic, Legendary };

// None comes first, so a value-initialised attachment means no attachment; in Stars the member of
// that name is last.
enum class EggAttachment : int32_t { None, Wings, Horns, Spikes, Leaf, Crown };

}  // namespace DNAMain

// The 25 names are the 23 monsters and both markers. The array size is written by hand: too many
// names do not compile, but too few do, and leave empty names at the end.
template <>
struct EnumTraits<MobType> {
    static constexpr std::string_view className = "Pelotrix.MobType";
    static constexpr std::array<std::string_view, 25> names = {
        "Empty",         "Armadil",
        "Bizun",         "CrabRed",
        "CrabGreen",     "Owl",
        "Pincerdeer",    "Blueberry",
        "Cactus",        "Spiderbat",
        "Worm",          "BlueFlower",
        "Bomb",          "CrabWithBlueShield",
        "DarkDragon",    "FireDragon",
        "Fairy",         "Flower",
        "Ghost",         "Mutant",
        "Rabbit",        "Scarecrow",
        "Snake",         "Wolf",
        "NextEvolution",
    };
};

template <>
struct EnumTraits<DNAType> {
    static constexpr std::string_view className = "Pelotrix.DNAType";
    static constexpr std::array<std::string_view, 4> names = {"Atom", "Agility", "Strength", "Love"};
};

// None has index 3, above Three, so comparing indexes alone would rank a locked monster highest.
// Code that compares levels has to test for None first, as DataSaver does.
template <>
struct EnumTraits<Stars> {
    static constexpr std::string_view className = "Pelotrix.Stars";
    static constexpr std::array<std::string_view, 4> names = {"One", "Two", "Three", "None"};
};

// These strings have to match the animation states letter for letter, capitals included, as in
// "LevelUp".
template <>
struct EnumTraits<EggAnimations> {
    static constexpr std::string_view className = "Pelotrix.EggAnimations";
    static constexpr std::array<std::string_view, 5> names = {"Idle", "Intro", "Jump", "Cracking", "LevelUp"};
};

template <>
struct EnumTraits<EggUILocation> {
    static constexpr std::string_view className = "Pelotrix.EggUILocation";
    static constexpr std::array<std::string_view, 2> names = {"Laboratory", "Incubator"};
};

template <>
struct EnumTraits<BonusEggAnimations> {
    static constexpr std::string_view className = "Pelotrix.BonusEggAnimations";
    static constexpr std::array<std::string_view, 4> names = {"First", "Second", "Third", "Idle"};
};

template <>
struct EnumTraits<Location> {
    static constexpr std::string_view className = "Pelotrix.Location";
    static constexpr std::array<std::string_view, 5> names = {"Laboratory", "Incubator", "Nurseling",
                                                              "Library", "Mahjong"};
};

// Two entries shorter than the names of MobType because eggs have no markers.
template <>
struct EnumTraits<DNAMain::EggType> {
    static constexpr std::string_view className = "Pelotrix.DNAMain.EggType";
    static constexpr std::array<std::string_view, 23> names = {
        "ArmadilEgg",
        "BizunEgg",
        "CrabRedEgg",
        "CrabGreenEgg",
        "OwlEgg",
        "PincerdeerEgg",
        "BlueberryEgg",
        "CactusEgg",
        "SpiderbatEgg",
        "WormEgg",
        "BlueFlowerEgg",
        "BombEgg",
        "CrabWithBlueShieldEgg",
        "DarkDragonEgg",
        "FireDragonEgg",
        "FairyEgg",
        "FlowerEgg",
        "GhostEgg",
        "MutantEgg",
        "RabbitEgg",
        "ScarecrowEgg",
        "SnakeEgg",
        "WolfEgg",
    };
};

// Index 2 is a member with the same name as its enum, so in full it is written
// DNAMain::Rare::Rare.
template <>
struct EnumTraits<DNAMain::Rare> {
    static constexpr std::string_view className = "Pelotrix.DNAMain.Rare";
    static constexpr std::array<std::string_view, 5> names = {"Common", "Uncommon", "Rare", "Epic",
                                                              "Legendary"};
};

template <>
struct EnumTraits<DNAMain::EggAttachment> {
    static constexpr std::string_view className = "Pelotrix.DNAMain.EggAttachment";
    static constexpr std::array<std::string_view, 6> names = {"None",   "Wings", "Horns",
                                                              "Spikes", "Leaf",  "Crown"};
};

}  // namespace Pelotrix
