/*
 * Checks how the game's data assets are read from a folder and how long changes to them last. The
 * first group loads a scratch copy of the authored folder by its path, then compares the values
 * that came out, or damages one file beforehand and looks at the error that ends the load. The
 * last test needs no copy: it edits the current assets while one Engine lives and looks at them
 * again under a second Engine.
 */
#include "content/GameAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/Services.h"
#include "platform/core/Engine.h"

namespace Pelotrix::Content {
namespace {

namespace fs = std::filesystem;

// A copy of the game's assets folder in a scratch folder, to damage one file of.
class GameAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("pelotrix_assets_" + std::to_string(::getpid()));
        // Clearing first matters because this kind of copy refuses files that already exist, so
        // leftovers of a broken-off run with the same process id would make the set-up throw.
        // Removing a folder that is not there is no error.
        fs::remove_all(dir);
        fs::copy(PELOTRIX_ASSETS_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(GameAssetsTest, ReadsEveryDataFileOnce) {
    std::unique_ptr<GameAssets> assets = GameAssets::Load(dir.string());
    ASSERT_TRUE(assets->levelEnv);
    EXPECT_EQ(assets->levelEnv->LevelTiles().size(), 5u);
    EXPECT_FALSE(assets->levelEnv->mobTiles.empty());
    EXPECT_FALSE(assets->boards.empty());
    EXPECT_FALSE(assets->enemies.normal.empty());
    EXPECT_FALSE(assets->enemies.tutorial.empty());
    EXPECT_FALSE(assets->cards.empty());
}

// The enemies' file holds the balance the round was tuned with when it was written in code.
TEST_F(GameAssetsTest, TheEnemyFileHoldsTheRoundsTunedBalance) {
    constexpr Color kImp = Color::FromRgb(0x6A4C93);
    constexpr Color kBrute = Color::FromRgb(0x3D405B);
    constexpr Color kShade = Color::FromRgb(0x9D0208);
    const std::vector<Units::EnemyKind> normal{
        {"Imp", kImp, 260, 9, 1.0f, 0.85f, 2},
        {"Brute", kBrute, 400, 13, 1.35f, 1.1f, 3},
        {"Shade", kShade, 200, 13, 0.9f, 0.8f, 1},
    };
    // The tutorial kinds differ from the normal ones in the first two numbers only: the Imp goes
    // from 260 and 9 to 120 and 7.
    const std::vector<Units::EnemyKind> tutorial{
        {"Imp", kImp, 120, 7, 1.0f, 0.85f, 2},
        {"Brute", kBrute, 180, 10, 1.35f, 1.1f, 3},
        {"Shade", kShade, 100, 9, 0.9f, 0.8f, 1},
    };
    std::unique_ptr<GameAssets> assets = GameAssets::Load(dir.string());
    EXPECT_EQ(assets->enemies.normal, normal);
    EXPECT_EQ(assets->enemies.tutorial, tutorial);
}

// The laboratory's file holds the prices its shop had when they were written in code.
TEST_F(GameAssetsTest, ThePricesFileHoldsTheLaboratorysTunedPrices) {
    using Offer = LaboratoryPrices::Offer;
    std::unique_ptr<GameAssets> assets = GameAssets::Load(dir.string());
    EXPECT_EQ(assets->laboratoryPrices.tapIncome, 5);
    EXPECT_EQ(
        assets->laboratoryPrices.offers,
        (std::vector<Offer>{
            {DNAType::Atom, 40}, {DNAType::Agility, 25}, {DNAType::Strength, 25}, {DNAType::Love, 25}}));
}

// A missing or broken file ends the load with an error naming the file, never an empty asset.
TEST_F(GameAssetsTest, AMissingOrBrokenFileIsAnErrorNamingIt) {
    struct Case {
        const char* file;
        const char* text;  // what the file holds; null: the file is missing
        const char* says;
    };
    // Both the list and the object stay open, so a parser meets the end of the text too early.
    const char* notJson = "{\"levelTiles\": [";
    const Case cases[] = {
        {"mahjong/levelEnv.json", nullptr, "cannot be opened"},
        {"mahjong/levelEnv.json", notJson, "not valid JSON"},
        {"mahjong/boards.json", nullptr, "cannot be opened"},
        {"mahjong/boards.json", notJson, "not valid JSON"},
        {"library/cards.json", nullptr, "cannot be opened"},
        {"library/cards.json", notJson, "not valid JSON"},
        {"mahjong/enemies.json", nullptr, "cannot be opened"},
        {"mahjong/enemies.json", notJson, "not valid JSON"},
        {"mahjong/enemies.json", "[]", "must be an object"},
        {"mahjong/enemies.json", R"({"normal": []})", "\"normal\" must be a non-empty list"},
        {"mahjong/enemies.json", R"({"normal": [{"name": "Imp"}], "tutorial": []})", "normal[0].body"},
        {"laboratory/prices.json", nullptr, "cannot be opened"},
        {"laboratory/prices.json", notJson, "not valid JSON"},
        {"laboratory/prices.json", R"({"tapIncome": 5, "offers": []})",
         "\"offers\" must be a non-empty list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) +
                     (c.text == nullptr ? " missing" : std::string(" holding ") + c.text));
        // Each case starts from a fresh copy; otherwise the file damaged by the case before would
        // still be broken and could be the one the error names.
        TearDown();
        SetUp();
        // The stream is a temporary that closes at the end of its statement, so the text is
        // written out before the load begins.
        if (c.text == nullptr)
            fs::remove(dir / c.file);
        else
            std::ofstream(dir / c.file, std::ios::trunc) << c.text;
        try {
            GameAssets::Load(dir.string());
            ADD_FAILURE() << "loaded";
        } catch (const CatalogueError& e) {
            // Both the file and the reason must appear; the name alone would also pass for the
            // wrong kind of failure.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The assets belong to the engine that read them: what a run did to its copy (the library's slots
// write the level asset the board then deals from) never reaches the next run in the process.
TEST(GameAssetsPerEngine, WhatOneRunDidToItsAssetsDoesNotReachTheNext) {
    struct Case {
        const char* edit;
        std::function<void(GameAssets&)> change;
        // Must be false for the assets as authored and true after the change; the test checks both
        // before it relies on it.
        std::function<bool(const GameAssets&)> changed;
    };
    const std::vector<Case> cases = {
        {"a card slot filled",
         [](GameAssets& assets) {
             // The reference points into the level asset itself, so the edit stays there after the
             // function returns.
             Level& slot = assets.levelEnv->LevelTiles()[0];
             slot.SetTile(assets.levelEnv->MobTile(MobType::Wolf), Stars::Two);
         },
         [](const GameAssets& assets) { return assets.levelEnv->LevelTiles()[0].Type == MobType::Wolf; }},
        {"the level asset replaced",
         [](GameAssets& assets) { assets.levelEnv = std::make_shared<LevelEnvSO>(); },
         [](const GameAssets& assets) { return assets.levelEnv->LevelTiles().empty(); }},
        {"a card dropped from the catalogue", [](GameAssets& assets) { assets.cards.pop_back(); },
         [](const GameAssets& assets) { return assets.cards.size() != GameAssets::Load()->cards.size(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        {
            Engine first;
            ASSERT_FALSE(c.changed(GameAssets::Current())) << "the authored assets already look edited";
            c.change(GameAssets::Current());
            ASSERT_TRUE(c.changed(GameAssets::Current()));
            // Holds in the replacement case too, so the shared accessor must follow the new
            // pointer rather than keep an earlier one.
            EXPECT_EQ(SharedLevelEnv(), GameAssets::Current().levelEnv) << "one level asset for the run";
        }
        // The first engine is gone by the closing brace above, so this one starts after it and not
        // beside it.
        Engine next;
        EXPECT_FALSE(c.changed(GameAssets::Current()));
    }
}

}  // namespace
}  // namespace Pelotrix::Content
