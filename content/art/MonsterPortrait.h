#pragma once

#include "content/art/MonsterDesign.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix::Content::Art {

// A square picture of a monster for library cards and mahjong tiles: the model itself seen
// from the front and a little to the side, shaded and outlined, on a disc of its DNA colour,
// with its stars along the bottom. ArgumentOutOfRangeException as DesignMonster; "size" for a
// size outside 16 to 1024.
Image DrawMonsterPortrait(MobType type, Stars stars, int size = 256);

// The portrait registered once per kind and star level in the default texture registry; the
// same arguments give the same id.
TextureId MonsterPortrait(MobType type, Stars stars);

// Paints the design's parts into a transparent picture (the figure only), centred. With
// `pixelsPerUnit` 0 the figure is fitted to the picture with `margin` pixels free on every
// side; otherwise drawn at that size (body scale included), shrunk only where it would not fit.
Image RenderDesign(const MonsterDesign& design, int width, int height, float margin, float pixelsPerUnit = 0);

}  // namespace Pelotrix::Content::Art
