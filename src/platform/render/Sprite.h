#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

// A named picture for the interface: a registered texture and the size (in canvas units) it
// is shown at when an element takes "the picture's own size".
struct Sprite {
    std::string name;
    TextureId texture = kNoTexture;
    Vector2 size;

    bool Empty() const { return texture == kNoTexture; }
};

}  // namespace Pelotrix
