#pragma once

#include <memory>
#include <string>

#include "foundation/Catalogue.h"
#include "platform/core/Object.h"

namespace Pelotrix {

// One mob kind of the mahjong board: the picture on its tiles, its three models and its
// fighting values. An authored asset, shared by every scene that refers to it; the game
// never writes it.
class TileSO {
public:
    // Key of the tile-face picture in the sprite catalogue.
    std::string mobSprite;
    Pelotrix::MobType mobType = Pelotrix::MobType::Empty;
    // Models by star level index; the scene builders fill them with the kind's templates.
    Template mobGameObject;
    Template mobGameobject_02;
    Template mobNextEvolutionGameObject;
    float mobHealth = 100;
    float mobDamage = 10;
    float mobAttackSpeed = 1;
    float mobNextEvolutionHealth = 200;
    float mobNextEvolutionDamage = 20;
    float mobNextEvolutionAttackSpeed = 0.8f;

    const std::string& MobSprite() const { return mobSprite; }
    Pelotrix::MobType MobType() const { return mobType; }
    float MobHealth() const { return mobHealth; }
    float MobDamage() const { return mobDamage; }
    float MobAttackSpeed() const { return mobAttackSpeed; }
    float MobNextEvolutionHealth() const { return mobNextEvolutionHealth; }
    float MobNextEvolutionDamage() const { return mobNextEvolutionDamage; }
    float MobNextEvolutionAttackSpeed() const { return mobNextEvolutionAttackSpeed; }

    // 2: the next-evolution model, 1: the second model, anything else: the first model.
    const Template& MobGameObject(int level) const;
};

using TileSOPtr = std::shared_ptr<TileSO>;

}  // namespace Pelotrix
