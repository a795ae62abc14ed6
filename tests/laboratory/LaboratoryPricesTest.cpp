/*
 * Checks how laboratory prices are read from JSON: one test reads a valid document, the other
 * feeds a table of broken ones. Each broken text is still valid JSON, so parsing succeeds and the
 * error has to come from FromJson.
 */
#include "laboratory/LaboratoryPrices.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"

namespace Pelotrix {
namespace {

TEST(LaboratoryPricesTest, ReadsTheTapIncomeAndTheOffersInOrder) {
    LaboratoryPrices prices = LaboratoryPrices::FromJson(nlohmann::json::parse(
        R"({"tapIncome": 7, "offers": [{"type": "Love", "cost": 30}, {"type": "Atom", "cost": 1}]})"));
    EXPECT_EQ(prices.tapIncome, 7);
    // Love comes before Atom as in the text, and vector equality compares positions, so a reader
    // that sorted the offers would fail.
    EXPECT_EQ(prices.offers, (std::vector<LaboratoryPrices::Offer>{{DNAType::Love, 30}, {DNAType::Atom, 1}}));
}

TEST(LaboratoryPricesTest, AFieldOutOfShapeIsAnErrorNamingTheSourceAndTheField) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text has a single fault, which ties the expected message to one check. In the last one
    // both offers are well formed alone, and the error names the later entry, offers[1]. The cost
    // 3000000000 exceeds 2147483647, the largest signed 32-bit value.
    const Case cases[] = {
        {R"([])", "must be an object"},
        {R"({"offers": [{"type": "Atom", "cost": 40}]})", "tapIncome must be a whole number above 0"},
        {R"({"tapIncome": 0, "offers": [{"type": "Atom", "cost": 40}]})", "tapIncome must be a whole number"},
        {R"({"tapIncome": 2.5, "offers": [{"type": "Atom", "cost": 40}]})",
         "tapIncome must be a whole number"},
        {R"({"tapIncome": 5})", "\"offers\" must be a non-empty list"},
        {R"({"tapIncome": 5, "offers": [7]})", "offers[0] must be an object"},
        {R"({"tapIncome": 5, "offers": [{"type": "Gold", "cost": 40}]})",
         "offers[0].type must name a DNA type"},
        {R"({"tapIncome": 5, "offers": [{"cost": 40}]})", "offers[0].type must name a DNA type"},
        {R"({"tapIncome": 5, "offers": [{"type": "Atom", "cost": -3}]})",
         "offers[0].cost must be a whole number"},
        {R"({"tapIncome": 5, "offers": [{"type": "Atom", "cost": 3000000000}]})", "offers[0].cost"},
        {R"({"tapIncome": 5, "offers": [{"type": "Atom", "cost": 4}, {"type": "Atom", "cost": 5}]})",
         "offers[1].type Atom is offered twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LaboratoryPrices::FromJson(nlohmann::json::parse(c.text), "prices.json");
            // Reached only when FromJson returns without throwing; the failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const CatalogueError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(what.rfind("prices.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace Pelotrix
