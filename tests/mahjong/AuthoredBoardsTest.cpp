// The authored boards of assets/mahjong/boards.json, built with one box collider per tile and
// the scene's physics sweep, as the round builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mahjong/BoardLayout.h"
#include "mahjong/TilePhysics.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace Pelotrix {
namespace {

std::vector<BoardLayout> AuthoredBoards() {
    return BoardLayout::LoadFile(std::string(PELOTRIX_ASSETS_DIR) + "/mahjong/boards.json");
}

// Returns the tiles in the order of layout.positions, so index i means the same tile here and in
// the layout. The tests rely on that when they compare the two.
std::vector<Ref<Tile>> BuildWithColliders(const BoardLayout& layout) {
    // The template can return only the root, so the tiles are passed out through this shared list.
    auto built = std::make_shared<std::vector<GameObject*>>();
    Template board = [&layout, built](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Board");
        root.transform().localPosition = Vector3(0, 0, 1.4f);
        for (const Vector3& position : layout.positions) {
            GameObject& object = scene.CreateObject("Tile", &root.transform());
            object.tag = "Tile";
            object.transform().localPosition = position;
            object.transform().localScale = layout.tileScale;
            object.AddComponent<BoxCollider>();
            // Makes the tile look for its blockers through the colliders in the scene, not through
            // the layout's geometry.
            object.AddComponent<Tile>().boxCastAll = SweepColliders;
            built->push_back(&object);
        }
        return root;
    };
    Object::Instantiate(board);
    std::vector<Ref<Tile>> tiles;
    for (GameObject* object : *built)
        tiles.emplace_back(object->GetComponent<Tile>());
    return tiles;
}

// Gives -1 for a tile that is not in the list, which no layout index can equal, so a stray blocker
// shows up as a mismatch.
int IndexOf(const std::vector<Ref<Tile>>& tiles, const Tile* tile) {
    auto found =
        std::find_if(tiles.begin(), tiles.end(), [tile](const Ref<Tile>& t) { return t.Get() == tile; });
    return found == tiles.end() ? -1 : static_cast<int>(found - tiles.begin());
}

class AuthoredBoardsTest : public ::testing::Test {
protected:
    Engine engine;
    // Read anew for each test, so no test sees another's changes.
    std::vector<BoardLayout> layouts = AuthoredBoards();
};

TEST_F(AuthoredBoardsTest, EveryBoardIsAStackOfFortyToEightyTilesDealtInPairsAndTakenInThrees) {
    ASSERT_GE(layouts.size(), 3u);
    for (const BoardLayout& layout : layouts) {
        // Together with the divisibility by 6 this allows 42, 48 and so on up to 78. A count of 44
        // would deal in pairs but leave two tiles over when taken in threes.
        EXPECT_GE(layout.TileCount(), 40) << layout.name;
        EXPECT_LE(layout.TileCount(), 80) << layout.name;
        // The deal hands out kinds by pairs and a slot turns three equal tiles into a mob.
        EXPECT_EQ(layout.TileCount() % 6, 0) << layout.name;
        // Tiles of one layer share a height, so the number of distinct values is the number of
        // layers.
        std::set<float> heights;
        for (const Vector3& position : layout.positions)
            heights.insert(position.y);
        EXPECT_GE(heights.size(), 3u) << layout.name;
    }
}

// The physics sees the same cover as the layout's own geometry, which the deal tests rely on.
TEST_F(AuthoredBoardsTest, CollidersCoverAsTheLayoutGeometrySays) {
    for (const BoardLayout& layout : layouts) {
        std::vector<Ref<Tile>> tiles = BuildWithColliders(layout);
        for (int i = 0; i < layout.TileCount(); ++i) {
            std::vector<int> covering;
            for (const Ref<Tile>& blocker : tiles[static_cast<size_t>(i)]->BlockedByTiles())
                covering.push_back(IndexOf(tiles, blocker.Get()));
            // The blockers come in the order the sweep found them, so they are sorted before the
            // exact comparison with the layout's list.
            std::sort(covering.begin(), covering.end());
            EXPECT_EQ(covering, layout.CoveringTiles(i)) << layout.name << " tile " << i;
        }
        // Destroys the whole board through the parent of its first tile. A board left standing
        // would be hit by the sweeps of the next one, and the frame lets the removal finish before
        // that is built.
        Object::Destroy(&tiles.front()->transform().parent()->gameObject());
        engine.RunFrame();
    }
}

// Taking whatever is open, each taken tile landing as a slot lands it, opens the board down to
// its last tile.
TEST_F(AuthoredBoardsTest, TakingOpenTilesEmptiesEveryBoard) {
    for (const BoardLayout& layout : layouts) {
        std::vector<Ref<Tile>> tiles = BuildWithColliders(layout);
        // Counted before anything is taken: at least two tiles must be open, but not all of them.
        int openAtStart = static_cast<int>(
            std::count_if(tiles.begin(), tiles.end(), [](const Ref<Tile>& t) { return t->IsOpened; }));
        EXPECT_GE(openAtStart, 2) << layout.name << ": the first tap has a choice";
        EXPECT_LT(openAtStart, layout.TileCount()) << layout.name << ": some tile is covered";
        std::set<const Tile*> taken;
        // Goes over the tiles until a whole pass takes nothing. A tile uncovered during a pass is
        // taken in that pass if it comes later in the list, otherwise in the next one. Each
        // repeated pass took at least one new tile, so the loop ends.
        for (bool progress = true; progress;) {
            progress = false;
            for (const Ref<Tile>& handle : tiles) {
                Tile* tile = handle.Get();
                if (!tile->IsOpened || taken.count(tile))
                    continue;
                // The order matters: the tile is closed and moved far from the board, which stands
                // at z 1.4, before the event is raised. Tiles that look again on the event must no
                // longer find this one above them.
                tile->IsOpened = false;
                tile->transform().SetPosition({0, 0, -20});
                tile->InvokeUnBlockEvent();
                taken.insert(tile);
                progress = true;
            }
        }
        // A smaller number means some tiles stayed covered with nothing left to take, so the board
        // could not be cleared.
        EXPECT_EQ(static_cast<int>(taken.size()), layout.TileCount()) << layout.name;
        Object::Destroy(&tiles.front()->transform().parent()->gameObject());
        engine.RunFrame();
    }
}

}  // namespace
}  // namespace Pelotrix
