#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "mahjong/LevelEnvSO.h"
#include "mahjong/Tile.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "round/GameState.h"

namespace Pelotrix {

// The board: every tile of one authored layout. It deals the kinds when the board starts,
// runs the idle-hint timer, answers whether a kind can still be taken and removes the tiles a
// second after the fight begins.
class GridManager : public Utils::Singleton<GridManager> {
public:
    static constexpr float kTapHintDelay = 5;
    static constexpr float kRemovalDelay = 1;

    static inline Event<const std::vector<Ref<Tile>>&> OnPlayerAssistEvent;

    // Destroyed tiles stay in the list as empty handles until it is cleared.
    std::vector<Ref<Tile>> tiles;
    LevelEnvSOPtr levelEnvSo;
    int assistTimer = 10;
    float tempTimer = 5;

    void SetLevelSO(LevelEnvSOPtr so) { levelEnvSo = std::move(so); }
    // True when no live open tile has that kind.
    bool CheckTileType(MobType mobType) const;
    // True when some live tile is open.
    bool HasOpenTiles() const;
    void DisableLevelTiles(Managers::GameState gameState);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Deals the kinds; the round set-up has handed over the level asset by now.
    void Start() override;
    void Update() override;

private:
    Routine RemoveTiles();
    Subscription _stateChanged;
};

}  // namespace Pelotrix
