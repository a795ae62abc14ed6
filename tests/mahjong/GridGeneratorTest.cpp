/*
 * Checks the deal. GenerateGrid simulates clearing the board: it takes up to two free tiles at a
 * time, gives each group one kind from the selection and records the group in tilesQueue. Taking a
 * tile opens what lay under it, so the simulation disturbs the blocking state and a second check
 * has to restore it. The deal can also remove entries from the selection it is handed, so the
 * fixture makes a new one for each test. The draws depend on the seed, which has to be set before
 * dealing.
 */
#include "mahjong/GridGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ListShuffle.h"
#include "mahjong/BoardFixture.h"
#include "mahjong/LevelFixtures.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"

namespace Pelotrix {
namespace {

using Testing::BoardFixture;
using Testing::MakeLayout;

// Every random source of the deal from one seed.
void SeedAll(uint64_t seed) {
    // The order matters: the shuffle keeps a generator of its own, made from Random, so Random has
    // to carry the seed first.
    Random::Seed(seed);
    ListShuffle::rng() = Random::MakeGenerator();
}

// Lists the sizes in the order the groups were taken, so comparing them checks the sequence of the
// simulation too.
std::vector<size_t> GroupSizes(const GridGenerator& generator) {
    std::vector<size_t> sizes;
    for (const auto& group : generator.tilesQueue)
        sizes.push_back(group.size());
    return sizes;
}

std::string BoardsFile() {
    return std::string(PELOTRIX_ASSETS_DIR) + "/mahjong/boards.json";
}

class GridGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // The fixed seed keeps the draws equal from run to run; a test that needs another seed
        // calls SeedAll again before it deals.
        SeedAll(7);
        env = Testing::MakeLevelEnv(
            {MobType::Owl, MobType::Wolf, MobType::Ghost, MobType::Bomb, MobType::Snake});
    }
    Engine engine;
    std::shared_ptr<LevelEnvSO> env;
};

// Group size follows from how many tiles are free at that moment. Three side by side are all free,
// so two go first and the last one goes alone. In a tower only the top is free, so each group
// holds a single tile however many are left.
TEST_F(GridGeneratorTest, SmallLayoutsAreTakenInGroupsOfUpToTwo) {
    struct Case {
        const char* what;
        std::vector<Vector3> positions;
        std::vector<size_t> groups;
    };
    const std::vector<Case> cases{
        {"four side by side", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {2, 2}},
        {"three side by side", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {2, 1}},
        {"one", {{0, 0, 0}}, {1}},
        {"a tower of two", {{0, 0, 0}, {0, 0.3f, 0}}, {1, 1}},
        {"a tower of three", {{0, 0, 0}, {0, 0.3f, 0}, {0, 0.6f, 0}}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        BoardFixture board(MakeLayout(c.positions));
        GridGenerator generator;
        generator.GenerateGrid(board.tiles, *env);
        EXPECT_EQ(GroupSizes(generator), c.groups) << c.what;
        // One draw serves a whole group, so its members have to share a kind; nothing is asked
        // about kinds of different groups.
        for (const auto& group : generator.tilesQueue) {
            for (const Ref<Tile>& tile : group)
                EXPECT_EQ(tile->MobType, group.front()->MobType) << c.what;
        }
        for (const auto& group : generator.tilesQueue)
            for (const Ref<Tile>& tile : group)
                Object::Destroy(&tile->gameObject());
        // The engine is shared by all cases, so the destroyed tiles are cleared out by a frame
        // before the next board is built.
        engine.RunFrame();
    }
}

TEST_F(GridGeneratorTest, ATowerIsTakenTopFirstAndRestoresItsCover) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {0, 0.3f, 0}}));
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    ASSERT_EQ(generator.tilesQueue.size(), 2u);
    // The front of the queue was taken first. Tile 1 lies on tile 0 and is the one free tile at
    // the start; tile 0 becomes free only when tile 1 is gone.
    EXPECT_EQ(generator.tilesQueue[0][0], board.tiles[1]);
    EXPECT_EQ(generator.tilesQueue[1][0], board.tiles[0]);
    // The simulation emptied the lower tile's set; the second check found its blocker again.
    EXPECT_FALSE(board[0].IsOpened);
    ASSERT_EQ(board[0].BlockedByTiles().Count(), 1);
    EXPECT_EQ(*board[0].BlockedByTiles().begin(), board.tiles[1]);
    EXPECT_TRUE(board[1].IsOpened);
    // Covered at creation, opened by the simulation, covered again by the second check.
    EXPECT_EQ((*board.looks)[0], (std::vector<bool>{false, true, false}));
}

TEST_F(GridGeneratorTest, TheCallersListKeepsItsOrder) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    std::vector<Ref<Tile>> before = board.tiles;
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    // Whatever reordering the deal needs has to happen on its own list. Tests find tiles by their
    // layout index in board.tiles, and that would break if the list were shuffled in place.
    EXPECT_EQ(board.tiles, before);
}

TEST_F(GridGeneratorTest, AnEmptyBoardRecordsNothing) {
    GridGenerator generator;
    generator.GenerateGrid({}, *env);
    // With no tiles there is no group to take, so nothing is drawn and the selection keeps its
    // five entries.
    EXPECT_TRUE(generator.tilesQueue.empty());
    EXPECT_EQ(env->levelTiles.size(), 5u);
}

TEST_F(GridGeneratorTest, ADrawnEntryWithoutMobsLeavesTheSelection) {
    // Two unusable entries: whichever is drawn first is removed, and the redraw is taken as it
    // comes, although it is unusable too.
    env->levelTiles.resize(2);
    env->levelTiles[0].mobCount = 0;
    env->levelTiles[1].mobCount = 0;
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}}));
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    // Both tiles are free and form one group, so there is one draw and one removal, from two
    // entries to one. The seed decides whether Owl or Wolf is left, hence the check for either.
    ASSERT_EQ(env->levelTiles.size(), 1u);
    MobType kept = env->levelTiles[0].Type;
    EXPECT_TRUE(kept == MobType::Owl || kept == MobType::Wolf);
    EXPECT_EQ(board[0].MobType, kept);
    EXPECT_EQ(board[1].MobType, kept);
}

TEST_F(GridGeneratorTest, UsableEntriesStayInTheSelection) {
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}));
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    // Six free tiles make three groups and so three draws. The fixture gives its entries a mob
    // count of 3, so none of the draws may shrink the selection.
    EXPECT_EQ(env->levelTiles.size(), 5u);
    for (const Ref<Tile>& tile : board.tiles)
        EXPECT_NE(env->Level(tile->MobType), nullptr);
}

TEST_F(GridGeneratorTest, TheLastEntryLeftIsKeptEvenWithoutMobs) {
    env->levelTiles.resize(1);
    // Removing this entry would leave nothing to draw from. Three tiles form groups of two and
    // one, so the entry has to survive two draws and serve both groups.
    env->levelTiles[0].mobCount = 0;
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    ASSERT_EQ(env->levelTiles.size(), 1u);
    for (const Ref<Tile>& tile : board.tiles)
        EXPECT_EQ(tile->MobType, MobType::Owl);
}

TEST_F(GridGeneratorTest, AnEmptySelectionDealsNothing) {
    env->levelTiles.clear();
    BoardFixture board(MakeLayout({{0, 0, 0}, {1, 0, 0}}));
    GridGenerator generator;
    generator.GenerateGrid(board.tiles, *env);
    // The simulation still records the pair as a group; only the assignment is skipped, so the
    // tiles stay without a mob and keep the Empty kind.
    EXPECT_EQ(generator.tilesQueue.size(), 1u);
    for (const Ref<Tile>& tile : board.tiles) {
        EXPECT_EQ(tile->MobTile, nullptr);
        EXPECT_EQ(tile->MobType, MobType::Empty);
    }
}

TEST_F(GridGeneratorTest, TheSameSeedDealsTheSameBoard) {
    std::vector<BoardLayout> layouts = BoardLayout::LoadFile(BoardsFile());
    // Returns the kinds in layout order for one seed. Seeding comes first so that nothing random
    // happens before it, and the selection is built anew because a deal may change it. The kinds
    // are copied out before the tiles are destroyed.
    auto deal = [&](uint64_t seed) {
        SeedAll(seed);
        auto selection = Testing::MakeLevelEnv(
            {MobType::Owl, MobType::Wolf, MobType::Ghost, MobType::Bomb, MobType::Snake});
        BoardFixture board(layouts[0]);
        GridGenerator generator;
        generator.GenerateGrid(board.tiles, *selection);
        std::vector<MobType> kinds;
        for (const Ref<Tile>& tile : board.tiles)
            kinds.push_back(tile->MobType);
        for (const Ref<Tile>& tile : board.tiles)
            Object::Destroy(&tile->gameObject());
        engine.RunFrame();
        return kinds;
    };
    std::vector<MobType> first = deal(1234);
    EXPECT_EQ(deal(1234), first);
    // Across a handful of seeds the deal does vary.
    std::set<std::vector<MobType>> seen{first};
    for (uint64_t seed = 1; seed <= 5; ++seed)
        seen.insert(deal(seed));
    // The set drops repeats, so a size above 1 means that at least two of the six seeds gave
    // different boards.
    EXPECT_GT(seen.size(), 1u);
}

// Every authored board, over many seeds: every tile is dealt, each in one group, every group
// was free at once when it was taken, and the kinds come from the selection.
TEST_F(GridGeneratorTest, EveryAuthoredBoardIsDealtCompletelyInReachableGroups) {
    std::vector<BoardLayout> layouts = BoardLayout::LoadFile(BoardsFile());
    ASSERT_FALSE(layouts.empty());
    for (const BoardLayout& layout : layouts) {
        // Three equal tiles make one mob, so an authored board is expected to hold a multiple of
        // three tiles.
        EXPECT_EQ(layout.TileCount() % 3, 0) << layout.name;
        for (uint64_t seed = 0; seed < 20; ++seed) {
            SeedAll(seed);
            auto selection = Testing::MakeLevelEnv(
                {MobType::Owl, MobType::Wolf, MobType::Ghost, MobType::Bomb, MobType::Snake});
            BoardFixture board(layout);
            GridGenerator generator;
            generator.GenerateGrid(board.tiles, *selection);

            // Replays the queue against the layout's own covering rule instead of the tiles'
            // blocking sets, so the check does not lean on the state the generator itself
            // maintains.
            std::set<int> taken;
            for (const auto& group : generator.tilesQueue) {
                ASSERT_FALSE(group.empty());
                ASSERT_LE(group.size(), 2u);
                // A single is taken only when it is the one free tile left.
                int free = 0;
                // Counts what was free just before this group: tiles not yet taken whose covering
                // tiles are all taken. A tile that nothing covers counts at once, because all_of
                // holds for an empty list.
                for (int i = 0; i < layout.TileCount(); ++i) {
                    auto covering = layout.CoveringTiles(i);
                    if (!taken.count(i) && std::all_of(covering.begin(), covering.end(),
                                                       [&](int above) { return taken.count(above) > 0; }))
                        ++free;
                }
                // Five free tiles demand a group of two and one free tile a group of one. No free
                // tile would demand a size of 0, which the check for an empty group above has
                // already ruled out.
                EXPECT_EQ(group.size(), std::min<size_t>(2, static_cast<size_t>(free))) << layout.name;
                for (const Ref<Tile>& tile : group) {
                    int index = board.IndexOf(tile.Get());
                    // Free at this stage: everything that covers it was taken in an earlier group.
                    for (int above : layout.CoveringTiles(index))
                        EXPECT_TRUE(taken.count(above))
                            << layout.name << " seed " << seed << " tile " << index;
                    EXPECT_EQ(tile->MobType, group.front()->MobType);
                }
                // The group is marked as taken only after all its members were checked. Marking
                // inside the loop above would let one member count as cleared for the other and
                // hide a pair in which one covers the other.
                for (const Ref<Tile>& tile : group)
                    EXPECT_TRUE(taken.insert(board.IndexOf(tile.Get())).second) << "taken twice";
            }
            // Repeats were refused on insertion, so an equal count means that every tile was dealt
            // exactly once.
            EXPECT_EQ(static_cast<int>(taken.size()), layout.TileCount()) << layout.name << " seed " << seed;
            for (int i = 0; i < layout.TileCount(); ++i) {
                const Tile& tile = board[i];
                ASSERT_NE(tile.MobTile, nullptr) << layout.name << " tile " << i;
                EXPECT_NE(selection->Level(tile.MobType), nullptr);
                // The second check restored what covers the tile.
                std::vector<int> covering;
                for (const Ref<Tile>& blocker : tile.BlockedByTiles())
                    covering.push_back(board.IndexOf(blocker.Get()));
                // Comparing vectors checks the order as well as the contents, so the blocking set
                // has to yield its tiles in the same order as CoveringTiles.
                EXPECT_EQ(covering, layout.CoveringTiles(i)) << layout.name << " tile " << i;
                EXPECT_EQ(tile.IsOpened, covering.empty());
            }
            for (const Ref<Tile>& tile : board.tiles)
                Object::Destroy(&tile->gameObject());
            engine.RunFrame();
        }
    }
}

// The answer comes from the IsOpened flags of the tiles in the list, not from their positions. The
// lower tile alone is not free although its blocker is missing from the list, and an empty list
// has no free tile.
TEST(GridGeneratorFreeTest, ContainsFreeTiles) {
    Engine engine;
    BoardFixture board(MakeLayout({{0, 0, 0}, {0, 0.3f, 0}}));
    EXPECT_TRUE(GridGenerator::ContainsFreeTiles(board.tiles));
    EXPECT_FALSE(GridGenerator::ContainsFreeTiles({board.tiles[0]}));
    EXPECT_FALSE(GridGenerator::ContainsFreeTiles({}));
    // Closing the top tile by hand leaves both flags false, so the same list now has no free tile
    // even though nothing lies on the top one.
    board[1].IsOpened = false;
    EXPECT_FALSE(GridGenerator::ContainsFreeTiles(board.tiles));
}

}  // namespace
}  // namespace Pelotrix
