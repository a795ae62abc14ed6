/*
 * Feeds small JSON documents to EnemyKinds::FromJson and checks both the values read and the
 * errors raised. Kind supplies a valid entry and Document wraps an entry in the two lists the
 * reader expects. The error test works through a table, spoiling one field at a time, and looks
 * for the source name and field path in the message.
 */
#include "round/EnemyKind.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"

namespace Pelotrix::Units {
namespace {

// One valid kind; each case spoils one field of it in the "normal" list.
nlohmann::json Kind() {
    return {{"name", "Imp"},      {"body", "#6A4C93"}, {"hitPoints", 260}, {"damage", 9},
            {"attackSpeed", 1.0}, {"size", 0.85},      {"horns", 2}};
}

// The tutorial list always holds a valid kind, so an error can only come from normal[0].
nlohmann::json Document(const nlohmann::json& kind) {
    return {{"normal", {kind}}, {"tutorial", {Kind()}}};
}

TEST(EnemyKindTest, ReadsEveryFieldOfAKind) {
    EnemyKinds kinds = EnemyKinds::FromJson(Document(Kind()));
    ASSERT_EQ(kinds.normal.size(), 1u);
    EXPECT_EQ(kinds.normal[0], (EnemyKind{"Imp", Color::FromRgb(0x6A4C93), 260, 9, 1.0f, 0.85f, 2}));
    EXPECT_EQ(kinds.tutorial, kinds.normal);
}

// Damage may be 0 (an enemy that only stands in the way); horns may be none.
TEST(EnemyKindTest, ZeroDamageAndNoHornsAreAKind) {
    nlohmann::json kind = Kind();
    kind["damage"] = 0;
    kind["horns"] = 0;
    EnemyKinds kinds = EnemyKinds::FromJson(Document(kind));
    EXPECT_EQ(kinds.normal[0].damage, 0);
    EXPECT_EQ(kinds.normal[0].horns, 0);
}

TEST(EnemyKindTest, AFieldOutOfShapeIsAnErrorNamingTheSourceAndTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: the field is left out
        const char* says;
    };
    // The three bad colours lack the hash, contain a non-hex digit, and have five digits instead
    // of six.
    const Case cases[] = {
        {"name", nullptr, "normal[0].name"},
        {"name", "", "normal[0].name"},
        {"body", "6A4C93", "normal[0].body must be a colour"},
        {"body", "#6A4C9Z", "normal[0].body must be a colour"},
        {"body", "#6A4C9", "normal[0].body must be a colour"},
        {"hitPoints", 0, "normal[0].hitPoints must be a number above 0"},
        {"hitPoints", "many", "normal[0].hitPoints"},
        {"damage", -1, "normal[0].damage must be a number of 0 or more"},
        {"attackSpeed", nullptr, "normal[0].attackSpeed"},
        {"size", -0.5, "normal[0].size"},
        {"horns", 1.5, "normal[0].horns must be a whole number"},
        {"horns", -1, "normal[0].horns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        nlohmann::json kind = Kind();
        if (c.value.is_null())
            kind.erase(c.field);
        else
            kind[c.field] = c.value;
        try {
            EnemyKinds::FromJson(Document(kind), "enemies.json");
            // This failure is not fatal, so the remaining cases still run when one is wrongly
            // accepted.
            ADD_FAILURE() << "read";
        } catch (const CatalogueError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(what.rfind("enemies.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace Pelotrix::Units
