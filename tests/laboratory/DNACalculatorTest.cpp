#include "laboratory/DNACalculator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace Pelotrix {

// Failure messages name members instead of printing bytes.
inline void PrintTo(MobType type, std::ostream* os) {
    *os << ToString(type);
}
namespace DNAMain {
inline void PrintTo(Rare rare, std::ostream* os) {
    *os << ToString(rare);
}
}  // namespace DNAMain

namespace {

using DNAMain::EggPtr;
using DNAMain::Rare;

// A list of strands with the given counts, kinds interleaved so order plays no part.
std::vector<DNAType> Strands(int atom, int agility, int strength, int love) {
    std::vector<DNAType> list;
    int left[4] = {atom, agility, strength, love};
    for (bool added = true; added;) {
        added = false;
        for (int kind = 3; kind >= 0; --kind) {
            if (left[kind]-- > 0) {
                list.push_back(static_cast<DNAType>(kind));
                added = true;
            }
        }
    }
    return list;
}

int FirstEggsCount() {
    return Utils::SavableValue<int32_t>("firstEggsCount", -1, false).Value();
}

class DNACalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        Random::Seed(1234);
        calculator.Init();
    }
    // Spends the five fixed first eggs so the bands decide.
    void PassFirstEggs() {
        Utils::SavableValue<int32_t>("firstEggsCount", 0, false).SetValue(5);
        calculator.Init();
    }

    Testing::FakeStore store;
    DNACalculator calculator;
};

TEST_F(DNACalculatorTest, CatalogueHoldsEveryMonsterOnceAtStarOne) {
    calculator.Init();  // rebuilding does not duplicate
    const auto& eggs = calculator.Eggs();
    ASSERT_EQ(eggs.size(), 23u);
    std::set<MobType> monsters;
    std::map<Rare, int> perRarity;
    for (const EggPtr& egg : eggs) {
        ASSERT_NE(egg->Monster(), nullptr);
        EXPECT_EQ(static_cast<int>(egg->EggType()) + 1, static_cast<int>(egg->Monster()->Type()));
        EXPECT_EQ(egg->Monster()->Star(), Stars::One);
        monsters.insert(egg->Monster()->Type());
        ++perRarity[egg->Rare()];
    }
    EXPECT_EQ(monsters.size(), 23u);
    EXPECT_EQ(
        perRarity,
        (std::map<Rare, int>{
            {Rare::Common, 5}, {Rare::Uncommon, 5}, {Rare::Rare, 5}, {Rare::Epic, 5}, {Rare::Legendary, 3}}));
    EXPECT_EQ(eggs.front()->EggType(), DNAMain::EggType::SnakeEgg);
    EXPECT_EQ(eggs.back()->EggType(), DNAMain::EggType::CrabWithBlueShieldEgg);
    EXPECT_EQ(store.GetString("firstEggsCount"), Utils::EncodeBoxed(0));
}

TEST_F(DNACalculatorTest, FirstFiveMostlyAtomListsYieldFixedEggs) {
    struct Case {
        std::vector<DNAType> list;
        MobType expected;
    };
    // The other kinds would point elsewhere; the count alone decides.
    const Case cases[] = {
        {Strands(8, 0, 2, 0), MobType::Owl},
        {Strands(5, 0, 0, 0), MobType::CrabGreen},
        {Strands(4, 0, 0, 1), MobType::CrabRed},
        {Strands(16, 4, 0, 0), MobType::CrabWithBlueShield},
        {Strands(9, 0, 1, 0), MobType::BlueFlower},
        {Strands(8, 0, 1, 1), MobType::CrabWithBlueShield},  // sixth: the Common band decides
        {Strands(8, 0, 2, 0), MobType::CrabGreen},
    };
    // A list below 80 % Atom does not count.
    EXPECT_EQ(calculator.CalculateDNA(Strands(7, 1, 2, 0))->Monster()->Type(), MobType::Cactus);
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        EggPtr egg = calculator.CalculateDNA(c.list);
        ASSERT_NE(egg, nullptr) << n;
        EXPECT_EQ(egg->Monster()->Type(), c.expected) << n;
        EXPECT_EQ(egg->Rare(), Rare::Common) << n;
        EXPECT_EQ(FirstEggsCount(), n);
    }
    std::vector<std::string> expectedLog = {"Uncommon egg"};
    EXPECT_EQ(Debug::TakeLines(), expectedLog);
}

TEST_F(DNACalculatorTest, FirstEggsCountPersistsAcrossVisits) {
    Utils::SavableValue<int32_t>("firstEggsCount", 0, false).SetValue(3);
    DNACalculator nextVisit;
    nextVisit.Init();
    EXPECT_EQ(nextVisit.CalculateDNA(Strands(10, 0, 0, 0))->Monster()->Type(), MobType::CrabWithBlueShield);
    EXPECT_EQ(FirstEggsCount(), 4);
}

struct BandCase {
    int atom, agility, strength, love;
    MobType expected;
};

// Every branch of every band; the comments give the deciding comparisons.
const BandCase kBandCases[] = {
    // a < 0.2: Legendary
    {0, 1, 1, 1, MobType::Snake},       // ties go to Agility first
    {1, 3, 1, 1, MobType::Snake},       // a = 1/6
    {0, 1, 2, 2, MobType::DarkDragon},  // s >= g, s >= l
    {0, 0, 0, 5, MobType::FireDragon},  // all Love
    {1, 0, 2, 3, MobType::FireDragon},
    // 0.2 <= a < 0.4: Epic
    {1, 2, 2, 0, MobType::Wolf},       // a = 0.2 on the bound; a >= g fails
    {2, 0, 4, 4, MobType::Fairy},      // l >= s, a, g
    {3, 2, 2, 3, MobType::Mutant},     // a >= g, a >= l, g >= s
    {3, 0, 7, 0, MobType::Scarecrow},  // a >= g, a >= l, g < s
    {2, 2, 4, 2, MobType::Scarecrow},  // Strength is not compared with a
    {2, 0, 5, 3, MobType::Bizun},      // l < s
    // 0.4 <= a < 0.6: Rare
    {2, 3, 0, 0, MobType::Ghost},       // a = 0.4 on the bound; l >= s
    {4, 3, 2, 1, MobType::Bomb},        // g largest, l < s
    {4, 1, 2, 3, MobType::Armadil},     // l >= g, l >= s
    {4, 1, 3, 2, MobType::Pincerdeer},  // Strength largest, g < l
    {4, 2, 3, 1, MobType::Blueberry},   // Strength largest, g > l
    {4, 1, 4, 1, MobType::Blueberry},   // g == l
    // 0.6 <= a < 0.8: Uncommon
    {3, 2, 0, 0, MobType::Spiderbat},  // a = 0.6 on the bound; s >= l
    {6, 3, 0, 1, MobType::Worm},       // s < l
    {6, 1, 1, 2, MobType::Rabbit},     // l largest, g >= s
    {7, 0, 1, 2, MobType::Flower},     // l largest, g < s
    {7, 1, 2, 0, MobType::Cactus},     // Strength largest
    {7, 0, 2, 0, MobType::Cactus},     // a = 7/9 just under 0.8
    // a >= 0.8: Common
    {4, 1, 0, 0, MobType::Owl},  // a = 0.8 on the bound
    {8, 0, 0, 0, MobType::Owl},
    {8, 0, 0, 2, MobType::BlueFlower},          // l largest, g >= s
    {8, 0, 1, 1, MobType::CrabWithBlueShield},  // l largest, g < s
    {8, 0, 2, 0, MobType::CrabGreen},           // Strength largest, g >= l
    {16, 0, 3, 1, MobType::CrabRed},            // Strength largest, g < l
};

Rare ExpectedBand(int atom, int total, std::string* log) {
    // The share as the game computes it, in single precision.
    float a = static_cast<float>(atom) / static_cast<float>(total);
    if (a < 0.2f)
        return *log = "Legendary egg", Rare::Legendary;
    if (a < 0.4f)
        return *log = "Epic egg", Rare::Epic;
    if (a < 0.6f)
        return *log = "Rare egg", Rare::Rare;
    if (a < 0.8f)
        return *log = "Uncommon egg", Rare::Uncommon;
    return log->clear(), Rare::Common;
}

TEST_F(DNACalculatorTest, BandsChooseTheMonster) {
    PassFirstEggs();
    std::set<MobType> reached;
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(::testing::Message() << "atom " << c.atom << " agility " << c.agility << " strength "
                                          << c.strength << " love " << c.love);
        EggPtr egg = calculator.CalculateDNA(Strands(c.atom, c.agility, c.strength, c.love));
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->Monster()->Type(), c.expected);
        EXPECT_EQ(egg, calculator.GetEggByMonster(c.expected));  // the catalogue's own record

        std::string log;
        EXPECT_EQ(egg->Rare(), ExpectedBand(c.atom, c.atom + c.agility + c.strength + c.love, &log));
        std::vector<std::string> lines = Debug::TakeLines();
        EXPECT_EQ(lines, log.empty() ? std::vector<std::string>{} : std::vector<std::string>{log});
        reached.insert(egg->Monster()->Type());
    }
    EXPECT_EQ(reached.size(), 23u);
}

TEST_F(DNACalculatorTest, EveryCompositionGetsAnEggOfItsBandsRarity) {
    PassFirstEggs();
    int mostlyAtom = 0;
    for (int n = 5; n <= 12; ++n) {
        for (int atom = 0; atom <= n; ++atom) {
            for (int agility = 0; atom + agility <= n; ++agility) {
                for (int strength = 0; atom + agility + strength <= n; ++strength) {
                    int love = n - atom - agility - strength;
                    std::string log;
                    Rare band = ExpectedBand(atom, n, &log);
                    if (band == Rare::Common)
                        ++mostlyAtom;
                    EggPtr egg = calculator.CalculateDNA(Strands(atom, agility, strength, love));
                    ASSERT_NE(egg, nullptr);
                    ASSERT_EQ(egg->Rare(), band) << atom << " " << agility << " " << strength << " " << love
                                                 << " -> " << ToString(egg->Monster()->Type());
                }
            }
        }
    }
    EXPECT_EQ(FirstEggsCount(), 5 + mostlyAtom);
}

TEST_F(DNACalculatorTest, EmptyListYieldsNoEggAndCountsNothing) {
    EXPECT_EQ(calculator.CalculateDNA({}), nullptr);
    EXPECT_EQ(FirstEggsCount(), 0);
    EXPECT_TRUE(Debug::TakeLines().empty());
}

TEST_F(DNACalculatorTest, EachJudgmentCountsItsOwnList) {
    PassFirstEggs();
    EXPECT_EQ(calculator.CalculateDNA(Strands(0, 0, 0, 5))->Monster()->Type(), MobType::FireDragon);
    EXPECT_EQ(calculator.CalculateDNA(Strands(0, 0, 5, 0))->Monster()->Type(), MobType::DarkDragon);
}

TEST_F(DNACalculatorTest, GetEggByMonsterFindsOnlyCatalogueMonsters) {
    EggPtr owl = calculator.GetEggByMonster(MobType::Owl);
    ASSERT_NE(owl, nullptr);
    EXPECT_EQ(owl->EggType(), DNAMain::EggType::OwlEgg);
    EXPECT_EQ(calculator.GetEggByMonster(MobType::Empty), nullptr);
    EXPECT_EQ(calculator.GetEggByMonster(MobType::NextEvolution), nullptr);
}

TEST_F(DNACalculatorTest, RandomEggOfARarityCoversExactlyThatRarity) {
    for (int r = 0; r < 5; ++r) {
        Rare rare = static_cast<Rare>(r);
        std::set<EggPtr> expected;
        for (const EggPtr& egg : calculator.Eggs()) {
            if (egg->Rare() == rare)
                expected.insert(egg);
        }
        std::set<EggPtr> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(calculator.ReturnEggByRare(rare));
        EXPECT_EQ(drawn, expected) << ToString(rare);
    }
}

TEST_F(DNACalculatorTest, UpgradeGivesAnEggOfTheNextRarity) {
    const std::pair<Rare, Rare> steps[] = {{Rare::Common, Rare::Uncommon},
                                           {Rare::Uncommon, Rare::Rare},
                                           {Rare::Rare, Rare::Epic},
                                           {Rare::Epic, Rare::Legendary},
                                           {Rare::Legendary, Rare::Common}};
    for (auto [from, to] : steps) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(calculator.EggUpgradeEgg(from)->Rare(), to) << ToString(from);
    }
}

TEST_F(DNACalculatorTest, RarityOutsideTheEnumerationIsRejected) {
    for (Rare bad : {static_cast<Rare>(5), static_cast<Rare>(-1)}) {
        try {
            calculator.EggUpgradeEgg(bad);
            ADD_FAILURE() << "upgraded " << ToString(bad);
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "rare");
        }
        EXPECT_THROW(calculator.ReturnEggByRare(bad), ArgumentOutOfRangeException);
    }
}

}  // namespace
}  // namespace Pelotrix
