#pragma once

#include <memory>

#include "foundation/Catalogue.h"
#include "platform/render/Sprite.h"

namespace Pelotrix {

// The card faces of one DNA kind: the picture behind a library row, the face of an unlocked
// and of a locked card. `Shirt` is the back of a card; nothing shows it.
struct ShirtSO {
    DNAType Type = DNAType::Atom;
    Sprite Background;
    Sprite Card;
    Sprite LockedCard;
    Sprite Shirt;
};

using ShirtSOPtr = std::shared_ptr<ShirtSO>;

}  // namespace Pelotrix
