#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"

namespace Pelotrix {

enum class PictureSymbol { None, Plus, Cross, Check, Play, Star, Heart, Lock, Alert };

// The colours of a simple creature portrait: the picture behind it, the head and body, the
// ears and belly, and the pupils.
struct PortraitColors {
    Color background = Color::FromRgb(0xBDE0FE);
    Color body = Color::FromRgb(0x8E7DBE);
    Color accent = Color::FromRgb(0xF2C6DE);
    Color eyes = Color::FromRgb(0x22223B);
};

// Pictures drawn by code for the interface and the scenes: icons, card faces, coins, stars,
// hearts, locks and creature portraits. The Draw functions only paint an Image (transparent
// outside the shape); the other functions register each distinct picture once as a texture
// and hand out the same id for the same arguments. A registered picture is painted when its
// pixels are first needed (TextureRegistry::Resolve), so a run without a window paints none;
// its sizes are checked when it is registered.
class PictureFactory {
public:
    explicit PictureFactory(TextureRegistry& registry = TextureRegistry::Default());
    // The factory of the default texture registry.
    static PictureFactory& Default();

    // Sizes are in pixels; each must be at least 1 and at most 4096 (std::invalid_argument
    // naming "size", "width" or "height" otherwise).
    static Image DrawRoundIcon(Color background, PictureSymbol symbol, Color symbolColor, int size = 128);
    static Image DrawCardFace(Color border, Color top, Color bottom, int width = 192, int height = 256);
    static Image DrawCoin(int size = 128);
    static Image DrawStar(Color color, int size = 128);
    static Image DrawHeart(Color color, int size = 128);
    static Image DrawLock(Color color, int size = 128);
    static Image DrawPortrait(const PortraitColors& colors, int size = 256);

    TextureId RoundIcon(Color background, PictureSymbol symbol, Color symbolColor, int size = 128);
    TextureId CardFace(Color border, Color top, Color bottom, int width = 192, int height = 256);
    TextureId Coin(int size = 128);
    TextureId Star(Color color, int size = 128);
    TextureId Heart(Color color, int size = 128);
    TextureId Lock(Color color, int size = 128);
    TextureId Portrait(const PortraitColors& colors, int size = 256);

    // How many of its pictures the registry's memo holds.
    size_t cachedCount() const;

private:
    static constexpr const char* kMemoPrefix = "picture:";
    TextureId Cached(const std::string& key, std::function<Image()> draw);

    TextureRegistry& _registry;
};

}  // namespace Pelotrix
