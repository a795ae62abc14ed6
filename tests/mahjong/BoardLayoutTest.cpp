/*
 * Tests board layouts from two sides: reading them from JSON, and working out which tiles cover a
 * given tile. The covering tests fill in positions directly and so do not depend on the reader.
 * Covering is reported as indices into those positions, in ascending order here.
 */
#include "mahjong/BoardLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/CatalogueError.h"

namespace Pelotrix {
namespace {

TEST(BoardLayoutTest, ReadsLayersIntoPositions) {
    auto layouts = BoardLayout::FromJson(nlohmann::json::parse(R"({"boards": [
        {"name": "Small", "tileScale": [1, 0.5, 2],
         "layers": [{"y": 0, "tiles": [[0, 0], [1, 0]]}, {"y": 0.5, "tiles": [[0.5, 0]]}]},
        {"layers": [{"y": 1, "tiles": [[2, 3]]}]}]})"));
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].name, "Small");
    EXPECT_EQ(layouts[0].tileScale, Vector3(1, 0.5f, 2));
    // A layer's y becomes the middle coordinate and each tile pair gives x and z, so y 0.5 with
    // [0.5, 0] reads as (0.5, 0.5, 0). Layers are appended in file order, which fixes the tile
    // indices.
    EXPECT_EQ(layouts[0].positions, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0.5f, 0.5f, 0}}));
    // The second board gives neither name nor scale, so it is named after its index and gets the
    // default scale.
    EXPECT_EQ(layouts[1].name, "boards[1]");
    EXPECT_EQ(layouts[1].tileScale, Vector3(1, 0.3f, 1));
    EXPECT_EQ(layouts[1].positions, (std::vector<Vector3>{{2, 1, 3}}));
}

TEST(BoardLayoutTest, CoveringFollowsTheBlockingSweep) {
    BoardLayout layout;
    // Tile 0 is covered by its half-step neighbours 1 and 2, and also by tile 3 two layers up. A
    // full step sideways is clear: tile 4 at x 1 is covered by tile 1 at x 0.5 but not by tile 3
    // at x 0.
    layout.positions = {{0, 0, 0}, {0.5f, 0.3f, 0}, {-0.5f, 0.3f, 0}, {0, 0.6f, 0}, {1, 0, 0}, {3, 0.9f, 0}};
    EXPECT_EQ(layout.CoveringTiles(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(layout.CoveringTiles(1), (std::vector<int>{3}));
    EXPECT_TRUE(layout.CoveringTiles(3).empty());
    EXPECT_EQ(layout.CoveringTiles(4), (std::vector<int>{1}));
    EXPECT_TRUE(layout.CoveringTiles(5).empty());
}

TEST(BoardLayoutTest, InterpenetratingTilesCoverEachOther) {
    // Bodies that overlap in height reach into each other's sweep from below as well: such a
    // pair is never freed, which is why authored boards are checked for complete deals.
    BoardLayout layout;
    // The heights differ by only 0.15, half the 0.3 between layers in the test above.
    layout.positions = {{0, 0.6f, 0}, {0, 0.75f, 0}};
    EXPECT_EQ(layout.CoveringTiles(0), (std::vector<int>{1}));
    EXPECT_EQ(layout.CoveringTiles(1), (std::vector<int>{0}));
}

TEST(BoardLayoutTest, MalformedBoardsAreRefused) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"no boards", R"({})"},
        {"empty boards", R"({"boards": []})"},
        {"board not an object", R"({"boards": [3]})"},
        {"no layers", R"({"boards": [{"name": "A"}]})"},
        {"layer without height", R"({"boards": [{"layers": [{"tiles": [[0, 0]]}]}]})"},
        {"tile not a pair", R"({"boards": [{"layers": [{"y": 0, "tiles": [[0, 0, 0]]}]}]})"},
        {"coordinate as text", R"({"boards": [{"layers": [{"y": 0, "tiles": [["a", 0]]}]}]})"},
        {"no tiles at all", R"({"boards": [{"layers": [{"y": 0, "tiles": []}]}]})"},
        {"flat tiles", R"({"boards": [{"tileScale": [1, 0, 1], "layers": [{"y": 0, "tiles": [[0, 0]]}]}]})"},
    };
    for (const auto& [what, text] : cases)
        EXPECT_THROW(BoardLayout::FromJson(nlohmann::json::parse(text)), CatalogueError) << what;
    // A file that cannot be opened raises the same exception type as bad content, so one catch
    // handles both.
    EXPECT_THROW(BoardLayout::LoadFile("/nonexistent/boards.json"), CatalogueError);
}

}  // namespace
}  // namespace Pelotrix
