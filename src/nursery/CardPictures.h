#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

// Shows the first star + 1 icons and hides the rest: one icon for One, three for Three.
// ArgumentOutOfRangeException("stars") for a value above Three, before any icon changes.
void ShowStarIcons(const std::vector<Ref<GameObject>>& icons, Stars star);

// Puts the sprite on the image; with `ownSize` the element takes the sprite's size.
void ShowSprite(UiImage* image, const Sprite& sprite, bool ownSize = false);

}  // namespace Pelotrix
