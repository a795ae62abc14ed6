/*
 * Pins the names, order and numbers of the enumerations, so that a renamed, moved or added member
 * is noticed. A shared template takes the expected names in order and treats each position as the
 * member's number, which works because values run from zero without gaps. Further tests fix
 * selected numbers, the offset between egg and monster kinds, and what happens to text or values
 * that match no member. The final test turns to the egg record and its link to a monster.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Catalogue.h"
#include "foundation/Egg.h"
#include "incubation/IncubatorStates.h"

namespace Pelotrix {
namespace {

using DNAMain::EggType;
using DNAMain::Rare;

// Every member's name and value, as stored in keys and streams.
template <typename T>
void ExpectMembers(std::string_view className, const std::vector<std::string>& names) {
    // Failures are raised inside this shared helper, so the trace is what tells which enumeration
    // was being checked.
    SCOPED_TRACE(std::string(className));
    EXPECT_EQ(EnumTraits<T>::className, className);
    // A wrong count stops the helper before the loop casts positions that have no member. It also
    // catches a member appended at the end, which comparing names alone would miss. Only the
    // helper returns, so the remaining enumerations are still checked.
    ASSERT_EQ(EnumCount<T>(), static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        // The position is the expected number: "Owl" stands at index 5 of the monster list, so 5
        // must print as "Owl" and "Owl" must parse to 5.
        T value = static_cast<T>(i);
        EXPECT_EQ(ToString(value), names[i]);
        EXPECT_EQ(Parse<T>(names[i]), value);
    }
}

TEST(Catalogue, EveryEnumerationHasItsMembersAndStreamName) {
    ExpectMembers<MobType>("Pelotrix.MobType", {"Empty",        "Armadil",
                                                "Bizun",        "CrabRed",
                                                "CrabGreen",    "Owl",
                                                "Pincerdeer",   "Blueberry",
                                                "Cactus",       "Spiderbat",
                                                "Worm",         "BlueFlower",
                                                "Bomb",         "CrabWithBlueShield",
                                                "DarkDragon",   "FireDragon",
                                                "Fairy",        "Flower",
                                                "Ghost",        "Mutant",
                                                "Rabbit",       "Scarecrow",
                                                "Snake",        "Wolf",
                                                "NextEvolution"});
    // The order follows the monster list without its first and last members, Empty and
    // NextEvolution, so each number is one lower: OwlEgg is 4 where Owl is 5.
    ExpectMembers<EggType>("Pelotrix.DNAMain.EggType", {"ArmadilEgg",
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
                                                        "WolfEgg"});
    ExpectMembers<Rare>("Pelotrix.DNAMain.Rare", {"Common", "Uncommon", "Rare", "Epic", "Legendary"});
    ExpectMembers<DNAType>("Pelotrix.DNAType", {"Atom", "Agility", "Strength", "Love"});
    // None comes last here, with number 3, so comparing the raw numbers would rank it above Three.
    // In EggAttachment below, None is first and has number 0.
    ExpectMembers<Stars>("Pelotrix.Stars", {"One", "Two", "Three", "None"});
    ExpectMembers<DNAMain::EggAttachment>("Pelotrix.DNAMain.EggAttachment",
                                          {"None", "Wings", "Horns", "Spikes", "Leaf", "Crown"});
    ExpectMembers<EggAnimations>("Pelotrix.EggAnimations", {"Idle", "Intro", "Jump", "Cracking", "LevelUp"});
    ExpectMembers<EggUILocation>("Pelotrix.EggUILocation", {"Laboratory", "Incubator"});
    ExpectMembers<BonusEggAnimations>("Pelotrix.BonusEggAnimations", {"First", "Second", "Third", "Idle"});
    ExpectMembers<Location>("Pelotrix.Location",
                            {"Laboratory", "Incubator", "Nurseling", "Library", "Mahjong"});
    ExpectMembers<Incubator::IncubatorStates>("Pelotrix.Incubator.IncubatorStates",
                                              {"Empty", "Filled", "Ready", "Broken"});
}

// These numbers are written out and not taken from list positions. Inserting a member before one
// of them fails here even if the name list was changed to match.
TEST(Catalogue, ValuesMatchTheirDeclaredNumbers) {
    EXPECT_EQ(static_cast<int>(MobType::Owl), 5);
    EXPECT_EQ(static_cast<int>(MobType::NextEvolution), 24);
    EXPECT_EQ(static_cast<int>(EggType::WolfEgg), 22);
    EXPECT_EQ(static_cast<int>(Rare::Legendary), 4);
    EXPECT_EQ(static_cast<int>(Stars::None), 3);
    EXPECT_EQ(static_cast<int>(Location::Mahjong), 4);
    EXPECT_EQ(static_cast<int>(Incubator::IncubatorStates::Broken), 3);
}

TEST(Catalogue, EggKindPlusOneIsTheMonsterItHolds) {
    // The range covers the egg kinds from ArmadilEgg (0, holding monster 1) to WolfEgg (22,
    // holding monster 23). Code that converts by adding one depends on both enumerations keeping
    // the same order.
    for (int egg = 0; egg <= 22; ++egg) {
        std::string eggName = ToString(static_cast<EggType>(egg));
        std::string monsterName = ToString(static_cast<MobType>(egg + 1));
        EXPECT_EQ(eggName, monsterName + "Egg") << egg;
    }
}

TEST(Catalogue, ParsingIsExactAndCaseSensitive) {
    EXPECT_EQ(Parse<MobType>("Owl"), MobType::Owl);
    // Nothing is trimmed, case is not folded, and a number is refused even when it belongs to a
    // member, as 5 does to Owl. TryParse reports the mismatch with an empty result, while Parse
    // throws.
    for (const char* bad : {"owl", "OWL", " Owl", "Owl ", "", "5", "OwlEgg"}) {
        EXPECT_FALSE(TryParse<MobType>(bad).has_value()) << bad;
        EXPECT_THROW(Parse<MobType>(bad), ArgumentException) << bad;
    }
    EXPECT_EQ(TryParse<DNAType>("Love"), DNAType::Love);
}

TEST(Catalogue, ValueWithoutMemberPrintsItsNumber) {
    EXPECT_EQ(ToString(static_cast<Rare>(7)), "7");
    EXPECT_EQ(ToString(static_cast<Rare>(-1)), "-1");
    // 25 is the first number after NextEvolution.
    EXPECT_FALSE(IsDefined(static_cast<MobType>(25)));
}

TEST(Egg, KeepsItsOwnRarityAndMayHoldNoMonster) {
    auto monster = std::make_shared<DNAMain::Monster>(MobType::Owl, DNAType::Agility, Stars::Two);
    // Kind, rarity and monster are deliberately unrelated here: a snake egg holds an owl, and two
    // stars do not raise the rarity above Common.
    DNAMain::Egg egg(EggType::SnakeEgg, Rare::Common, monster);
    EXPECT_EQ(egg.EggType(), EggType::SnakeEgg);
    EXPECT_EQ(egg.Rare(), Rare::Common);
    EXPECT_EQ(egg.Monster(), monster);  // the same record, not a copy

    // Null is a valid state and comes back unchanged, so a reader of Monster has to check before
    // using it.
    egg.SetMonster(nullptr);
    EXPECT_EQ(egg.Monster(), nullptr);
    egg.SetRare(Rare::Epic);
    EXPECT_EQ(egg.Rare(), Rare::Epic);
}

}  // namespace
}  // namespace Pelotrix
