#pragma once

#include <memory>

#include "foundation/Catalogue.h"
#include "nursery/ShirtSO.h"
#include "platform/render/Sprite.h"

namespace Pelotrix {

// One card: a monster kind at one star level with its pictures. Cards are handed around by
// pointer; the library and the slots tell two cards apart by identity, not by value.
class Card {
public:
    MobType Type = MobType::Empty;
    ShirtSOPtr Shirt;
    Stars Star = Stars::One;
    Sprite MonsterSprite;
    Sprite LockedMonsterSprite;
};

using CardPtr = std::shared_ptr<Card>;

}  // namespace Pelotrix
