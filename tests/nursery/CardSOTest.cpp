/*
 * Tests how card assets are filled and loaded, and whether the authored catalogue agrees with the
 * laboratory. Two tests read the real cards.json through LoadFile and compare it with what
 * DNACalculator knows about eggs, while the tests of loader rules mostly feed short inline texts
 * to FromJson. Where the laboratory takes part, a FakeStore is set up first, then the calculator
 * is created and Init is called before any lookup. Face sets are compared by pointer, so a copy
 * with equal content would not pass.
 */
#include "nursery/CardSO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNACalculator.h"

namespace Pelotrix {
namespace {

std::string CatalogueFile() {
    // The build has to define PELOTRIX_ASSETS_DIR as something a std::string can be made from.
    return std::string(PELOTRIX_ASSETS_DIR) + "/library/cards.json";
}

TEST(CardSOTest, SetTypeCopiesTheKindAndFacesIntoAllThreeCards) {
    CardSO asset;
    asset.Type = MobType::Wolf;
    asset.Shirt = std::make_shared<ShirtSO>();
    // One card starts out with another kind, which shows that SetType overwrites an existing value
    // and does not merely fill in unset ones.
    asset.OneStar->Type = MobType::Owl;
    asset.SetType();
    for (const CardPtr& card : {asset.OneStar, asset.TwoStars, asset.ThreeStars}) {
        EXPECT_EQ(card->Type, MobType::Wolf);
        EXPECT_EQ(card->Shirt, asset.Shirt);
    }
}

TEST(CardSOTest, TheAuthoredCatalogueHasOneAssetPerMonsterKindWithItsEggsDnaKind) {
    // Each DNA kind gets a face set object of its own, so the pointer found on an asset later
    // tells which kind the loader picked.
    std::map<DNAType, ShirtSOPtr> shirts;
    for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
        shirts[type] = std::make_shared<ShirtSO>();
        shirts[type]->Type = type;
    }
    std::vector<CardSOPtr> catalogue = CardSO::LoadFile(CatalogueFile(), shirts);
    // Together with the check that kind equals row index plus one, this count proves that the
    // values 1 to 23 each occur exactly once.
    ASSERT_EQ(catalogue.size(), 23u);
    Testing::FakeStore store;
    DNACalculator calculator;
    calculator.Init();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const CardSO& asset = *catalogue[i];
        SCOPED_TRACE(ToString(asset.Type));
        EXPECT_EQ(static_cast<size_t>(asset.Type), i + 1);  // rows in kind order
        ASSERT_NE(calculator.GetEggByMonster(asset.Type), nullptr);
        // The expected faces come from the laboratory: kind to egg, egg to monster, monster to DNA
        // kind. Using at() makes an unlisted DNA kind throw, where operator[] would quietly insert
        // a null face set.
        EXPECT_EQ(asset.Shirt, shirts.at(calculator.GetEggByMonster(asset.Type)->Monster()->DnaType()));
        EXPECT_FALSE(asset.Stats.Name.empty());
        EXPECT_EQ(asset.OneStar->Star, Stars::One);
        EXPECT_EQ(asset.TwoStars->Star, Stars::Two);
        EXPECT_EQ(asset.ThreeStars->Star, Stars::Three);
        EXPECT_EQ(asset.ThreeStars->Type, asset.Type);
    }
}

// The four shares of a card are a DNA mix: bought in those proportions, the laboratory judges
// it into that very monster.
TEST(CardSOTest, EveryCardsSharesBreedItsOwnMonster) {
    // Faces play no part in the breeding check, so an empty map is enough.
    std::vector<CardSOPtr> catalogue = CardSO::LoadFile(CatalogueFile(), {});
    Testing::FakeStore store;
    // The counter is stored before the calculator exists, so it is in place by the time Init runs.
    store.SetString("firstEggsCount", Utils::EncodeBoxed(int32_t{5}));  // past the fixed first eggs
    DNACalculator calculator;
    calculator.Init();
    for (const CardSOPtr& asset : catalogue) {
        SCOPED_TRACE(ToString(asset->Type));
        const Stats& stats = asset->Stats;
        EXPECT_NEAR(stats.atomAmount + stats.agilityAmount + stats.strengthAmount + stats.loveAmount, 1,
                    1e-5);
        std::vector<DNAType> strands;
        for (DNAType type : {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love}) {
            // Shares become strands out of a hundred: 0.8, 0.1, 0.05 and 0.05 give 80, 10, 5 and
            // 5. Rounding to the nearest whole number keeps a product that lands slightly below it
            // from losing a strand.
            int count = static_cast<int>(std::lround(stats.Amount(type) * 100));
            strands.insert(strands.end(), static_cast<size_t>(count), type);
        }
        DNAMain::EggPtr egg = calculator.CalculateDNA(strands);
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->Monster()->Type(), asset->Type);
    }
}

// Runs each broken text through the loader and looks for a message that points at the faulty entry
// or field.
TEST(CardSOTest, MalformedCataloguesAreRefusedNamingTheEntry) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    // The fragment leaves out the braces and the type, which are added around it where the two
    // equal entries are put together.
    const std::string good =
        R"("dna": "Agility", "name": "Owl", "stats": {"atom": 0.8, "agility": 0.1, "strength": 0.05, "love": 0.05})";
    const std::vector<Case> cases{
        {"not an object", R"([1, 2])", "must be an object"},
        {"no list", R"({"rows": []})", "\"cards\" must be a list"},
        {"entry not an object", R"({"cards": [3]})", "cards[0] must be an object"},
        {"marker kind", R"({"cards": [{"type": "Empty", "dna": "Atom", "name": "x", "stats": {}}]})",
         "cards[0].type must name a monster kind"},
        {"unknown kind", R"({"cards": [{"type": "Dragon", "dna": "Atom", "name": "x", "stats": {}}]})",
         "cards[0].type must name a monster kind"},
        {"unknown dna", R"({"cards": [{"type": "Owl", "dna": "Fire", "name": "x", "stats": {}}]})",
         "cards[0].dna must name a DNA kind"},
        {"empty name", R"({"cards": [{"type": "Owl", "dna": "Atom", "name": "", "stats": {}}]})",
         "cards[0] needs a non-empty \"name\""},
        {"share missing",
         R"({"cards": [{"type": "Owl", "dna": "Atom", "name": "Owl", "stats": {"atom": 1}}]})",
         "cards[0].stats needs a number \"agility\""},
        {"share above one",
         R"({"cards": [{"type": "Owl", "dna": "Atom", "name": "Owl", "stats": {"atom": 1.5, "agility": 0, "strength": 0, "love": 0}}]})",
         "cards[0].stats.atom must lie between 0 and 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The texts must be valid JSON: a syntax error would throw the parser's own exception,
            // which the handler below does not catch.
            CardSO::FromJson(nlohmann::json::parse(c.text), {}, "cards.json");
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can only match at the very start, so a result of
            // 0 means the message begins with the source name passed to FromJson.
            EXPECT_EQ(std::string(e.what()).rfind("cards.json: ", 0), 0u) << e.what();
        }
    }
    // Both entries are complete and identical, with shares that add up to 1, so the repeated kind
    // is the point of this case. Only the exception type is checked, not the text.
    std::string twice = R"({"cards": [{"type": "Owl", )" + good + R"(}, {"type": "Owl", )" + good + "}]}";
    EXPECT_THROW(CardSO::FromJson(nlohmann::json::parse(twice), {}), CatalogueError);
    // A file that cannot be opened raises the same exception type as bad content, so one handler
    // covers both.
    EXPECT_THROW(CardSO::LoadFile("/nonexistent/cards.json", {}), CatalogueError);
}

// With no face sets supplied, the loader has to create one itself, set its DNA kind from the entry
// and share it with the star cards, so a card's Shirt is not left null.
TEST(CardSOTest, AMissingFaceSetGivesABareOneOfTheEntrysDnaKind) {
    auto catalogue = CardSO::FromJson(
        nlohmann::json::parse(
            R"({"cards": [{"type": "Fairy", "dna": "Love", "name": "Fairy", "stats": {"atom": 0.3, "agility": 0.1, "strength": 0.2, "love": 0.4}}]})"),
        {});
    ASSERT_EQ(catalogue.size(), 1u);
    ASSERT_NE(catalogue[0]->Shirt, nullptr);
    EXPECT_EQ(catalogue[0]->Shirt->Type, DNAType::Love);
    EXPECT_FLOAT_EQ(catalogue[0]->Stats.loveAmount, 0.4f);
    EXPECT_EQ(catalogue[0]->TwoStars->Shirt, catalogue[0]->Shirt);
}

}  // namespace
}  // namespace Pelotrix
