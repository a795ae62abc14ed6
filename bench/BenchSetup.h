#pragma once

// Set-ups shared by the scene benchmarks: a game some hours in, and a fight of ten against ten.
#include <memory>
#include <string>

#include "content/MahjongTutorialBoard.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "mahjong/PlayerTile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/store/KeyValueStore.h"
#include "round/GameManager.h"
#include "round/SceneCreator.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix::Bench {

// Twelve monsters, five chosen cards and their unlocked cards, coins for every purchase, the
// tutorial board played (the mahjong scene deals a normal board).
inline void StorePlayedGame(KeyValueStore& store) {
    const MobType kinds[] = {MobType::Owl, MobType::Armadil, MobType::Bizun, MobType::Cactus, MobType::Worm};
    auto list = std::make_shared<DNAMain::MonsterList>();
    for (int i = 0; i < 12; ++i)
        list->Add(std::make_shared<DNAMain::Monster>(kinds[i % 5], DNAType::Agility,
                                                     i < 5 ? Stars::Two : Stars::One));
    store.SetString("monsterSave", Utils::EncodeStored(list));
    for (int slot = 0; slot < 5; ++slot) {
        std::string kind(EnumTraits<MobType>::names[static_cast<size_t>(kinds[slot])]);
        store.SetString(std::to_string(slot) + "_monsterCard", kind + ",One");
        store.SetString(kind + "One_card", Utils::EncodeBoxed(true));
    }
    store.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{5}));
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{100000}));
    store.SetString("libraryAvailable", Utils::EncodeBoxed(true));
    store.SetString(Content::kTutorialBoardKey, Utils::EncodeBoxed(true));
}

// Loads the mahjong scene and starts a fight of `side` mobs (five kinds, one and two stars)
// against `side` enemies of the round's kinds. False when the scene lacks what the fight needs.
inline bool StartFight(Engine& engine, int side = 10) {
    engine.LoadSceneNow(4);
    engine.RunFrames(2);
    auto* creator = engine.scene().FindObjectOfType<Mahjong::Core::SceneCreator>();
    auto* slot = engine.scene().FindObjectOfType<PlayerTile>();
    auto* units = Managers::UnitManager::Instance();
    if (creator == nullptr || slot == nullptr || units == nullptr || !slot->levelEnvSo ||
        slot->levelEnvSo->mobTiles.size() < 5)
        return false;
    for (int i = 0; i < side; ++i) {
        float x = (static_cast<float>(i % 5) - 2) * 1.4f;
        float z = i < 5 ? -2.3f : -1.2f;
        const TileSOPtr& kind = slot->levelEnvSo->mobTiles[static_cast<size_t>(i % 5)];
        GameObject& mob = Object::Instantiate(kind->MobGameObject(i / 5), {x, 0, z}, Quaternion::Identity());
        auto* unit = mob.GetComponent<Units::Unit>();
        if (unit == nullptr)
            return false;
        unit->GetStatistic(kind->MobAttackSpeed(), kind->MobHealth(), kind->MobDamage());
        units->AddUnitToList(unit, false);
    }
    for (int i = static_cast<int>(units->enemyUnits.size()); i < side; ++i) {
        float x = (static_cast<float>(i % 5) - 2) * 1.4f;
        const Template& kind = creator->enemies[static_cast<size_t>(i) % creator->enemies.size()];
        GameObject& enemy = Object::Instantiate(kind, {x, 0, 7.4f}, Quaternion::Euler(0, 180, 0));
        auto* unit = enemy.GetComponent<Units::Unit>();
        if (unit == nullptr)
            return false;
        unit->SetIsEnemyUnit(true);
        units->AddUnitToList(unit, true);
    }
    Managers::GameManager::Instance()->ChangeState(Managers::GameState::Fight);
    engine.RunFrame();
    return units->playerUnits.size() == static_cast<size_t>(side) &&
           units->enemyUnits.size() == static_cast<size_t>(side);
}

}  // namespace Pelotrix::Bench
