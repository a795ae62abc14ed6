/*
 * Checks the level asset: a catalogue with one tile description per mob kind, and a list of
 * selection slots that point into it. FromJson resolves each slot's kind to a catalogue entry, so
 * the catalogue has to be complete before the slots can be read. Lookups by kind return the first
 * match or null. Bad input is reported as a CatalogueError that names its source, whether it came
 * from a document or from a file.
 */
#include "mahjong/LevelEnvSO.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "mahjong/LevelFixtures.h"

namespace Pelotrix {
namespace {

std::string AssetFile() {
    return std::string(PELOTRIX_ASSETS_DIR) + "/mahjong/levelEnv.json";
}

// Levels 0, 1 and 2 pick the three models, and any other number, negative or too large, falls back
// to the first. Addresses are compared, so the method has to return a reference to the member and
// not a copy.
TEST(TileSOTest, ModelByStarLevelIndex) {
    TileSO tile;
    struct Case {
        int level;
        const Template* model;
    };
    const std::vector<Case> cases{
        {0, &tile.mobGameObject}, {1, &tile.mobGameobject_02}, {2, &tile.mobNextEvolutionGameObject},
        {7, &tile.mobGameObject}, {-1, &tile.mobGameObject},   {3, &tile.mobGameObject},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&tile.MobGameObject(c.level), c.model) << c.level;
}

TEST(LevelTest, SetTileStoresTheStarLevelIndex) {
    auto owl = std::make_shared<TileSO>();
    owl->mobType = MobType::Owl;
    const std::pair<Stars, int> cases[] = {{Stars::One, 0}, {Stars::Two, 1}, {Stars::Three, 2}};
    for (auto [stars, index] : cases) {
        Level entry;
        // Starting at 9 proves that the level is written. With a default of 0, a SetTile that left
        // it alone could pass for one star.
        entry.level = 9;
        entry.SetTile(owl, stars);
        EXPECT_EQ(entry.level, index) << ToString(stars);
        EXPECT_EQ(entry.MobTile(), owl);
        EXPECT_EQ(entry.Type, MobType::Owl);
    }
}

// SetTile stores the tile and its kind before it converts the stars, so a failed conversion leaves
// a mixed entry: the new wolf with level 2, which Stars::Three set on the owl. A caller that
// catches the error can't assume the entry is unchanged.
TEST(LevelTest, SetTileWithoutStarsFailsAfterTakingTheTile) {
    auto wolf = std::make_shared<TileSO>();
    wolf->mobType = MobType::Wolf;
    auto owl = std::make_shared<TileSO>();
    owl->mobType = MobType::Owl;
    Level entry;
    entry.SetTile(owl, Stars::Three);
    try {
        entry.SetTile(wolf, Stars::None);
        FAIL() << "expected an argument error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "level");
        EXPECT_NE(std::string(e.what()).find("None"), std::string::npos) << e.what();
    }
    EXPECT_EQ(entry.MobTile(), wolf);
    EXPECT_EQ(entry.Type, MobType::Wolf);
    EXPECT_EQ(entry.level, 2);

    // The null check comes before any assignment, so unlike the failure above this one leaves the
    // tile as it was.
    EXPECT_THROW(entry.SetTile(nullptr, Stars::One), ArgumentNullException);
    EXPECT_EQ(entry.MobTile(), wolf);
}

TEST(LevelEnvSOTest, LookupsTakeTheFirstMatch) {
    auto env = Testing::MakeLevelEnv({MobType::Owl, MobType::Wolf}, 3);
    // Entries: Owl, Wolf, Owl; give the later Owl another star level.
    env->levelTiles[2].SetTile(env->MobTile(MobType::Owl), Stars::Three);
    ASSERT_NE(env->Level(MobType::Owl), nullptr);
    EXPECT_EQ(env->Level(MobType::Owl), &env->levelTiles[0]);
    // Level 0 belongs to the first Owl; the later one would give 2.
    EXPECT_EQ(env->Level(MobType::Owl)->level, 0);
    EXPECT_EQ(env->Level(MobType::Ghost), nullptr);
    EXPECT_EQ(env->MobTile(MobType::Wolf), env->mobTiles[1]);
    EXPECT_EQ(env->MobTile(MobType::Ghost), nullptr);
    // The live list, not a copy.
    env->LevelTiles().pop_back();
    EXPECT_EQ(env->levelTiles.size(), 2u);

    // A level asset without a catalogue answers null for each value of the enum, the marker kinds
    // included.
    LevelEnvSO empty;
    for (int i = 0; i < EnumCount<MobType>(); ++i)
        EXPECT_EQ(empty.MobTile(static_cast<MobType>(i)), nullptr);
}

TEST(LevelEnvSOTest, TheShippedAssetHasEveryMonsterAndFiveUsableSlots) {
    auto env = LevelEnvSO::LoadFile(AssetFile());
    std::set<MobType> kinds;
    for (const TileSOPtr& tile : env->mobTiles) {
        kinds.insert(tile->MobType());
        std::string kind = ToString(tile->MobType());
        EXPECT_FALSE(tile->MobSprite().empty()) << kind;
        EXPECT_GT(tile->MobHealth(), 0) << kind;
        EXPECT_GT(tile->MobDamage(), 0) << kind;
        EXPECT_GT(tile->MobAttackSpeed(), 0) << kind;
        // A merged mob is stronger: more health, more damage, less time between hits.
        EXPECT_GT(tile->MobNextEvolutionHealth(), tile->MobHealth()) << kind;
        EXPECT_GT(tile->MobNextEvolutionDamage(), tile->MobDamage()) << kind;
        EXPECT_LT(tile->MobNextEvolutionAttackSpeed(), tile->MobAttackSpeed()) << kind;
    }
    EXPECT_EQ(env->mobTiles.size(), 23u);
    // The set alone would hide a repeated kind. Together with the count of 23 tiles, finding each
    // of the values 1 to 23 proves that every one occurs exactly once.
    for (int value = 1; value <= 23; ++value)
        EXPECT_TRUE(kinds.count(static_cast<MobType>(value))) << ToString(static_cast<MobType>(value));
    ASSERT_EQ(env->levelTiles.size(), 5u);
    for (const Level& entry : env->levelTiles) {
        EXPECT_GT(entry.MobCount(), 0);
        ASSERT_NE(entry.MobTile(), nullptr);
        EXPECT_EQ(entry.Type, entry.MobTile()->MobType());
        // The slot has to share the catalogue's own tile object, because the pointers are compared
        // and not the contents.
        EXPECT_EQ(entry.MobTile(), env->MobTile(entry.Type));
    }
}

TEST(LevelEnvSOTest, MalformedAssetsAreRefusedWithTheReason) {
    const nlohmann::json tile = {{"mobType", "Owl"},
                                 {"mobHealth", 100},
                                 {"mobDamage", 10},
                                 {"mobAttackSpeed", 1},
                                 {"mobNextEvolutionHealth", 200},
                                 {"mobNextEvolutionDamage", 20},
                                 {"mobNextEvolutionAttackSpeed", 0.8}};
    const nlohmann::json slot = {{"mobTile", "Owl"}, {"level", 0}, {"mobCount", 3}};
    // Copies a valid tile, replaces one field and wraps it with a valid slot, so the document has
    // a single defect. The slot refers to Owl, which matters when the mobType itself is replaced:
    // the expected reason is still the one about the tile.
    auto with = [&](const char* field, nlohmann::json value) {
        nlohmann::json t = tile;
        t[field] = std::move(value);
        return nlohmann::json{{"mobTiles", {t}}, {"levelTiles", {slot}}};
    };
    // The counterpart for slots: the tile stays valid and one field of the slot changes.
    auto withSlot = [&](const char* field, nlohmann::json value) {
        nlohmann::json s = slot;
        s[field] = std::move(value);
        return nlohmann::json{{"mobTiles", {tile}}, {"levelTiles", {s}}};
    };
    // The unchanged pair has to load. Otherwise the cases below could be refused for a defect in
    // the shared base and prove nothing about the field they change.
    ASSERT_NO_THROW(LevelEnvSO::FromJson(nlohmann::json{{"mobTiles", {tile}}, {"levelTiles", {slot}}}));
    struct Case {
        const char* what;
        nlohmann::json document;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"not an object", nlohmann::json::array(), "must be an object"},
        {"no catalogue", nlohmann::json{{"levelTiles", {slot}}}, "\"mobTiles\""},
        {"empty catalogue", nlohmann::json{{"mobTiles", nlohmann::json::array()}, {"levelTiles", {slot}}},
         "\"mobTiles\""},
        {"no selection", nlohmann::json{{"mobTiles", {tile}}}, "\"levelTiles\""},
        {"unknown kind", with("mobType", "Dragon"), "Dragon"},
        {"marker kind", with("mobType", "Empty"), "Empty"},
        {"kind not text", with("mobType", 5), "mobType"},
        {"zero health", with("mobHealth", 0), "mobHealth"},
        {"health as text", with("mobHealth", "lots"), "mobHealth"},
        {"repeated kind", nlohmann::json{{"mobTiles", {tile, tile}}, {"levelTiles", {slot}}}, "repeats"},
        {"slot of a missing kind", withSlot("mobTile", "Wolf"), "Wolf"},
        {"slot level 3", withSlot("level", 3), "level"},
        {"slot without count", nlohmann::json{{"mobTiles", {tile}}, {"levelTiles", {{{"mobTile", "Owl"}}}}},
         "mobCount"},
    };
    for (const Case& c : cases) {
        try {
            LevelEnvSO::FromJson(c.document, "levels.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const CatalogueError& e) {
            std::string message = e.what();
            // A result of 0 from rfind with start position 0 means that the message begins with
            // the source name given to FromJson.
            EXPECT_EQ(message.rfind("levels.json: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
    }
}

TEST(LevelEnvSOTest, UnreadableFilesNameThePath) {
    EXPECT_THROW(LevelEnvSO::LoadFile("/nonexistent/levelEnv.json"), CatalogueError);
    std::string path = ::testing::TempDir() + "/broken_levelEnv.json";
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // The document breaks off inside the array, so the JSON parser fails before any field is
    // looked at. That failure too has to arrive as a CatalogueError carrying the path. The file is
    // closed before loading so that the buffered text is on disk.
    std::fputs("{\"mobTiles\": [", file);
    std::fclose(file);
    try {
        LevelEnvSO::LoadFile(path);
        FAIL();
    } catch (const CatalogueError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

}  // namespace
}  // namespace Pelotrix
