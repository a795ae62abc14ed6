#include "content/GameAssets.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace Pelotrix::Content {
namespace {

namespace fs = std::filesystem;

// A copy of the game's assets folder in a scratch folder, to damage one file of.
class GameAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pelotrix_assets_" + std::to_string(::getpid()));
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
    EXPECT_FALSE(assets->cards.empty());
}

// A missing or broken file ends the load with an error naming the file, never an empty asset.
TEST_F(GameAssetsTest, AMissingOrBrokenFileIsAnErrorNamingIt) {
    struct Case {
        const char* file;
        bool remove;  // else the file holds text that is not JSON
        const char* says;
    };
    const Case cases[] = {
        {"mahjong/levelEnv.json", true, "cannot be opened"},
        {"mahjong/levelEnv.json", false, "not valid JSON"},
        {"mahjong/boards.json", true, "cannot be opened"},
        {"mahjong/boards.json", false, "not valid JSON"},
        {"library/cards.json", true, "cannot be opened"},
        {"library/cards.json", false, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.remove ? " missing" : " broken"));
        TearDown();
        SetUp();
        if (c.remove)
            fs::remove(dir / c.file);
        else
            std::ofstream(dir / c.file, std::ios::trunc) << "{\"levelTiles\": [";
        try {
            GameAssets::Load(dir.string());
            ADD_FAILURE() << "loaded";
        } catch (const CatalogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Pelotrix::Content
