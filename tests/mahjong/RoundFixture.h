#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "mahjong/BoardFixture.h"
#include "mahjong/GridManager.h"
#include "mahjong/GridManagerTutorial.h"
#include "mahjong/LevelFixtures.h"
#include "mahjong/PlayerTile.h"
#include "mahjong/PlayerTileManager.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/PlayerTileTutorial.h"
#include "mahjong/TileTutorial.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "round/GameManager.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix::Testing {

// A mahjong round without a scene builder: the round state machine (in Game after the first
// frame), the unit manager, a board built from `layout` whose tiles are given kinds by hand,
// and a row of slots 10 units away from the board. Every kind's models are bare units whose
// object is named after the kind and the star index the slot asked for. The tutorial board
// uses the tutorial classes throughout, its tiles authored with their kinds (one per tile).
class RoundFixture {
public:
    static constexpr MobType A = MobType::Owl;
    static constexpr MobType B = MobType::Wolf;
    static constexpr MobType C = MobType::Bizun;

    enum class Board { Normal, Tutorial };

    RoundFixture(BoardLayout layout, std::vector<MobType> kinds, int slotCount, Board kind = Board::Normal) {
        bool tutorial = kind == Board::Tutorial;
        Debug::TakeLines();
        level = MakeLevelEnv({A, B, C}, 3);
        for (const TileSOPtr& tile : level->mobTiles) {
            tile->mobHealth = 100 + static_cast<float>(tile->MobType());
            tile->mobNextEvolutionHealth = 300 + static_cast<float>(tile->MobType());
            tile->mobGameObject = Model(tile->MobType(), 0);
            tile->mobGameobject_02 = Model(tile->MobType(), 1);
            tile->mobNextEvolutionGameObject = Model(tile->MobType(), 2);
        }
        gameManager = &GameObject::Create("GameManager").AddComponent<Managers::GameManager>();
        unitManager = &GameObject::Create("UnitManager").AddComponent<Managers::UnitManager>();
        if (tutorial) {
            board.emplace(std::move(layout), [this, kinds](GameObject& object, int i) -> Tile& {
                auto& tile = object.AddComponent<TileTutorial>();
                tile.tileSO = level->MobTile(kinds.at(static_cast<size_t>(i)));
                return tile;
            });
        } else {
            board.emplace(std::move(layout));
        }
        GameObject& gridObject = GameObject::Create("Grid");
        grid = tutorial ? &gridObject.AddComponent<GridManagerTutorial>()
                        : &gridObject.AddComponent<GridManager>();
        grid->tiles = board->tiles;
        if (!tutorial) {
            for (size_t i = 0; i < kinds.size(); ++i)
                (*board)[static_cast<int>(i)].SetTileType(level->MobTile(kinds[i]));
        }
        GameObject& row = GameObject::Create("Row");
        manager = tutorial ? &row.AddComponent<PlayerTileManagerTutorial>()
                           : &row.AddComponent<PlayerTileManager>();
        for (int i = 0; i < slotCount; ++i) {
            GameObject& pad = GameObject::Create("PlayerTile" + std::to_string(i), &row.transform());
            pad.transform().localPosition = Vector3(static_cast<float>(i) * 2, 0, -10);
            pad.AddComponent<MeshRenderer>().material.color = Color::Blue();
            PlayerTile& slot =
                tutorial ? pad.AddComponent<PlayerTileTutorial>() : pad.AddComponent<PlayerTile>();
            slot.levelEnvSo = level;
            slot.goldPadMaterial.color = Color::Yellow();
            GameObject& spawn = GameObject::Create("Spawn", &pad.transform());
            slot.spawnParticle = &spawn.AddComponent<ParticleEffect>();
            slot.spawnParticle->playOnAwake = false;
            GameObject& merge = GameObject::Create("Merge", &pad.transform());
            slot.mergeParticle = &merge.AddComponent<ParticleEffect>();
            slot.mergeParticle->playOnAwake = false;
            slots.push_back(&slot);
            manager->playerTiles.emplace_back(slot);
        }
        engine.RunFrame();  // starts: the state becomes Game
    }

    Tile& tile(int index) const { return (*board)[index]; }
    PlayerTile& slot(int index) const { return *slots[static_cast<size_t>(index)]; }
    Units::Unit* MobOn(int index) const {
        GameObject* mob = slot(index).MobObject().Get();
        return mob != nullptr ? mob->GetComponent<Units::Unit>() : nullptr;
    }
    // Sends a tile as a tap on it would.
    void Tap(int index) { manager->InteractWithPlate(tile(index)); }
    // A flight takes half a second; this runs well past the landing.
    void Land() { engine.RunFor(0.6); }

    static Template Model(MobType kind, int star) {
        return [kind, star](Scene& scene) -> GameObject& {
            GameObject& mob = scene.CreateObject(ToString(kind) + std::to_string(star));
            mob.AddComponent<Units::Unit>();
            return mob;
        };
    }

    FakeStore store;
    Engine engine;
    LevelEnvSOPtr level;
    Managers::GameManager* gameManager = nullptr;
    Managers::UnitManager* unitManager = nullptr;
    std::optional<BoardFixture> board;
    GridManager* grid = nullptr;
    PlayerTileManager* manager = nullptr;
    std::vector<PlayerTile*> slots;
};

// `count` tiles side by side, none covering another.
inline BoardLayout Row(int count) {
    std::vector<Vector3> positions;
    for (int i = 0; i < count; ++i)
        positions.emplace_back(static_cast<float>(i) * 1.5f, 0, 0);
    return MakeLayout(positions);
}

}  // namespace Pelotrix::Testing
