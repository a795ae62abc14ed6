/*
 * Checks how a mahjong tile works out that it is covered and when it opens. A board is built from
 * bare positions, so geometry alone decides which tiles block which. Blockers then leave, either
 * through the covering tile's InvokeUnBlockEvent or through a direct OnDeleteTileCheck, and the
 * tests compare IsOpened, the blocker list and the looks the board recorded.
 */
#include "mahjong/Tile.h"

#include <gtest/gtest.h>

#include <vector>

#include "mahjong/BoardFixture.h"
#include "platform/core/Debug.h"

namespace Pelotrix {
namespace {

using Testing::BoardFixture;
using Testing::MakeLayout;

// Turns the blocker references into board indexes, in stored order and with duplicates kept. Tests
// compare the result as a vector, so both order and repeats count.
std::vector<int> Blockers(const BoardFixture& board, int index) {
    std::vector<int> found;
    for (const Ref<Tile>& blocker : board[index].BlockedByTiles())
        found.push_back(board.IndexOf(blocker.Get()));
    return found;
}

class TileTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    Engine engine;
};

// The second tile's 1-wide body starts where the first one ends, so touching sides do not cover. A
// tile that was never covered records no look at all, not a true.
TEST_F(TileTest, AnUncoveredTileIsOpenAndKeepsItsLook) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(board[i].IsOpened) << i;
        EXPECT_TRUE(board[i].BlockedByTiles().Empty()) << i;
        EXPECT_TRUE((*board.looks)[static_cast<size_t>(i)].empty()) << i;
    }
}

TEST_F(TileTest, ACoveredTileOpensWhenItsLastBlockerLands) {
    // Tile 0 lies under tiles 1 and 2, each covering half of it.
    BoardFixture board(MakeLayout({{0, 0, 0}, {-0.5f, 0.3f, 0}, {0.5f, 0.3f, 0}}));
    EXPECT_FALSE(board[0].IsOpened);
    EXPECT_EQ(Blockers(board, 0), (std::vector<int>{1, 2}));
    // One false is recorded per blocker found, so two blockers leave two entries.
    EXPECT_EQ((*board.looks)[0], (std::vector<bool>{false, false}));

    board[1].InvokeUnBlockEvent();
    EXPECT_FALSE(board[0].IsOpened);
    // A landing that leaves another blocker in place must not touch the look.
    EXPECT_EQ((*board.looks)[0].size(), 2u);

    board[2].InvokeUnBlockEvent();
    EXPECT_TRUE(board[0].IsOpened);
    EXPECT_EQ((*board.looks)[0], (std::vector<bool>{false, false, true}));
}

// The offsets sit just around the limits. A body centred at 0.75 starts at 0.75 - 0.15 = 0.6 and
// only touches the sweep, while 0.74 starts at 0.59 and counts. Sideways the sweep ends at 1/3:
// 0.84 - 0.5 = 0.34 misses it and 0.82 - 0.5 = 0.32 reaches in.
TEST(TileQueryTest, WhatTheQueryReaches) {
    struct Case {
        const char* what;
        Vector3 other;
        bool covers;
    };
    // The sweep spans the middle two thirds of the footprint, from 0.1 below the centre to
    // 0.6 above it; the other tile's body is 0.3 thick and 1 wide.
    const std::vector<Case> cases{
        {"straight on top", {0, 0.3f, 0}, true},
        {"two layers up", {0, 0.6f, 0}, true},
        {"body starts 0.6 above", {0, 0.75f, 0}, false},
        {"body starts just below 0.6 above", {0, 0.74f, 0}, true},
        {"half a tile aside on top", {0.5f, 0.3f, 0}, true},
        {"outside the middle thirds", {0.84f, 0.3f, 0}, false},
        {"just inside the middle thirds", {0.82f, 0.3f, 0}, true},
        {"neighbour at the same height, edge to edge", {1, 0, 0}, false},
        {"neighbour at the same height reaching in", {0.8f, 0, 0}, true},
        {"one layer down", {0, -0.3f, 0}, false},
    };
    for (const Case& c : cases) {
        Engine local;
        BoardFixture board(MakeLayout({{0, 0, 0}, c.other}));
        EXPECT_EQ(!board[0].IsOpened, c.covers) << c.what;
        EXPECT_EQ(Blockers(board, 0), c.covers ? std::vector<int>{1} : std::vector<int>{}) << c.what;
    }
}

TEST_F(TileTest, ABlockerFoundTwiceMustBeRemovedTwice) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {0, 0.3f, 0}}));
    board[0].BlockCheck();  // a second check adds the blocker again: the set is not emptied
    EXPECT_EQ(Blockers(board, 0), (std::vector<int>{1, 1}));
    // Each call takes out one entry, so {1, 1} still blocks after the first.
    board[0].OnDeleteTileCheck(board[1]);
    EXPECT_FALSE(board[0].IsOpened);
    board[0].OnDeleteTileCheck(board[1]);
    EXPECT_TRUE(board[0].IsOpened);
}

// Neither an unrelated tile nor the tile itself is in the list, so the real blocker and the single
// recorded look remain.
TEST_F(TileTest, RemovingATileThatIsNotABlockerChangesNothing) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {0, 0.3f, 0}, {3, 0, 0}}));
    board[0].OnDeleteTileCheck(board[2]);
    board[0].OnDeleteTileCheck(board[0]);
    EXPECT_EQ(Blockers(board, 0), (std::vector<int>{1}));
    EXPECT_FALSE(board[0].IsOpened);
    EXPECT_EQ((*board.looks)[0], (std::vector<bool>{false}));
}

TEST_F(TileTest, ALandingAfterTheTileBelowIsGoneIsHarmless) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {0, 0.3f, 0}}));
    Object::Destroy(&board[0].gameObject());
    engine.RunFrame();
    ASSERT_FALSE(board.tiles[0]);
    board[1].InvokeUnBlockEvent();
    // The landing leaves the event's one handler registered, although the tile below is destroyed
    // by then.
    EXPECT_EQ(board[1].UnBlockEvent.size(), 1u);
}

TEST_F(TileTest, SettingTheKindShowsItsPicture) {
    BoardFixture board(MakeLayout({{0, 0, 0}}));
    std::string shown;
    board[0].showSprite = [&](const std::string& sprite) { shown = sprite; };
    auto kind = std::make_shared<TileSO>();
    kind->mobType = MobType::Ghost;
    kind->mobSprite = "tile_Ghost";
    board[0].SetTileType(kind);
    EXPECT_EQ(board[0].MobType, MobType::Ghost);
    EXPECT_EQ(board[0].MobTile, kind);
    EXPECT_EQ(shown, "tile_Ghost");
    EXPECT_THROW(board[0].SetTileType(nullptr), ArgumentNullException);
    // The null kind is refused before anything is assigned, so the earlier kind stays.
    EXPECT_EQ(board[0].MobTile, kind);
}

}  // namespace
}  // namespace Pelotrix
