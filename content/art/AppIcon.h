#pragma once

#include "platform/render/Color.h"
#include "platform/render/Image.h"

namespace Pelotrix::Content::Art {

// The loading screen's colours, which the page and its home-screen icon share.
inline constexpr Color kLoadingBackdrop = Color::FromRgb(0x1D2B53);
inline constexpr Color kLoadingTitle = Color::FromRgb(0xFFD166);

// The loading screen's spotted egg, `height` pixels tall and four fifths of that wide; the
// same picture at every height (the spots scale with it). std::invalid_argument naming
// "height" outside 10 to 4096.
Image DrawLoadingEgg(int height);

// The game's icon for a phone's home screen, `size` pixels square: the loading screen's egg on
// its backdrop. A maskable icon fills the whole square and keeps the egg inside the middle
// circle that every mask leaves (four fifths of the side across); the other one is a rounded
// square, transparent outside its corners. std::invalid_argument naming "size" outside 16 to
// 4096.
Image DrawAppIcon(int size, bool maskable);

}  // namespace Pelotrix::Content::Art
