#pragma once

#include <memory>

#include "foundation/Catalogue.h"
#include "foundation/MonsterObject.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

// Editor-authored entry of the egg visuals catalogue, looked up by `Type`.
class EggObject {
public:
    DNAMain::Rare Rare = DNAMain::Rare::Common;  // not read by the game
    DNAMain::EggType Type = DNAMain::EggType::ArmadilEgg;
    TextureId Texture = kNoTexture;  // the shell's picture
    DNAMain::EggAttachment Attachment = DNAMain::EggAttachment::None;
    std::shared_ptr<const MonsterObject> Monster;

    // Authored alongside `Type` but not read by the game.
    DNAMain::EggType EggType() const { return _eggType; }
    void SetEggType(DNAMain::EggType eggType) { _eggType = eggType; }

private:
    DNAMain::EggType _eggType = DNAMain::EggType::ArmadilEgg;
};

}  // namespace Pelotrix
