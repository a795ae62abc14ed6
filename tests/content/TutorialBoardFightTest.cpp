#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/Mahjong.h"
#include "content/MahjongTutorialBoard.h"
#include "content/Services.h"
#include "foundation/FakeStore.h"
#include "mahjong/GridManagerTutorial.h"
#include "mahjong/PlayerTileManager.h"
#include "mahjong/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "round/GameManager.h"
#include "round/UnitManager.h"

namespace Pelotrix::Content {
namespace {

using Managers::GameManager;
using Managers::GameState;

// A new player's first mahjong round, built as the location builds it with `seed`, played the
// way its instructions say: tap a glowing tile (the only ones that take taps at first), then
// clear the board, one tile every `pace` seconds, then watch the fight.
class TutorialBoardFight {
public:
    explicit TutorialBoardFight(uint64_t seed) {
        Debug::TakeLines();
        Random::Seed(seed);
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(4, [](Scene& scene) {
            AddPersistentServices(scene);
            BuildMahjong(scene);
        });
        engine.LoadSceneNow(4);
        engine.RunFrame();
    }
    ~TutorialBoardFight() {
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }

    bool IsTutorialBoard() { return engine.scene().FindObjectOfType<GridManagerTutorial>() != nullptr; }

    // The first open tile the selector would take a tap on, taken as a tap takes it.
    bool TapATile() {
        auto* grid = engine.scene().FindObjectOfType<GridManagerTutorial>();
        auto* slots = engine.scene().FindObjectOfType<PlayerTileManager>();
        if (grid == nullptr || slots == nullptr)
            return false;
        for (const Ref<Tile>& handle : grid->tiles) {
            Tile* tile = handle.Get();
            if (tile == nullptr || !tile->IsOpened || tile->gameObject().layer != MahjongTileLayer())
                continue;
            slots->InteractWithPlate(*tile);
            if (!tile->IsOpened)
                return true;
        }
        return false;
    }

    // Plays until the round's result, or for ten minutes of game time.
    GameState Play(double pace) {
        for (double played = 0; played < 600; played += pace) {
            GameState state = GameManager::CurrentState();
            if (state == GameState::Victory || state == GameState::Defeat)
                return state;
            if (state == GameState::Game && TapATile())
                ++tiles;
            engine.RunFor(pace);
        }
        return GameManager::CurrentState();
    }

    Testing::FakeStore store;
    Engine engine;
    int tiles = 0;
};

// The enemies drawn differ by seed; the pace moves where the mobs stand when the fight starts.
TEST(TutorialBoardFightTest, APlayerWhoFollowsTheInstructionsWinsTheFight) {
    struct Case {
        uint64_t seed;
        double pace;  // seconds between taps
    };
    const std::vector<Case> cases{{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0},  {5, 1.0},  {6, 1.0},
                                  {7, 0.6}, {8, 0.6}, {9, 0.6}, {10, 2.5}, {11, 2.5}, {12, 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " pace " + std::to_string(c.pace));
        TutorialBoardFight round(c.seed);
        ASSERT_TRUE(round.IsTutorialBoard());
        EXPECT_FALSE(Managers::UnitManager::Instance()->enemyUnits.empty()) << "a fight, not a walkover";
        EXPECT_EQ(ToString(round.Play(c.pace)), "Victory");
        EXPECT_EQ(round.tiles, 12) << "every tile was taken before the fight";
    }
}

}  // namespace
}  // namespace Pelotrix::Content
