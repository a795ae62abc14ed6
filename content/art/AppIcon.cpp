#include "content/art/AppIcon.h"

#include <stdexcept>
#include <string>

namespace Pelotrix::Content::Art {

namespace {

constexpr Color kShell = Color::FromRgb(0xFFF3D6);
constexpr Color kSpots = Color::FromRgb(0xF15BB5);

void RequireSize(int value, int smallest, const char* name) {
    if (value < smallest || value > 4096)
        throw std::invalid_argument(std::string(name) + " must be between " + std::to_string(smallest) +
                                    " and 4096, not " + std::to_string(value));
}

}  // namespace

Image DrawLoadingEgg(int height) {
    RequireSize(height, 10, "height");
    // Drawn on a 160 x 200 grid, scaled.
    float k = static_cast<float>(height) / 200.0f;
    Image egg(height * 4 / 5, height);
    egg.FillEllipse(80 * k, 104 * k, 70 * k, 90 * k, kShell);
    egg.Spots(kSpots, 7, 8 * k, 16 * k, 5, Image::Blend::Atop);
    return egg;
}

Image DrawAppIcon(int size, bool maskable) {
    RequireSize(size, 16, "size");
    float s = static_cast<float>(size);
    Image icon(size, size);
    if (maskable) {
        icon.Fill(kLoadingBackdrop);
    } else {
        icon.FillRoundedRect(0, 0, s, s, s * 0.18f, kLoadingBackdrop);
    }
    // A soft glow behind the egg, in the title's gold, only where the backdrop is.
    icon.RadialGradient(s / 2, s * 0.52f, s * 0.42f, kLoadingTitle.WithAlpha(0.35f),
                        kLoadingTitle.WithAlpha(0), Image::Blend::Atop);
    // A maskable icon's egg stays inside the safe circle (radius 0.4 of the side): an egg 0.56
    // of the side tall reaches 0.28 from the centre upwards and downwards.
    int eggHeight = static_cast<int>(s * (maskable ? 0.56f : 0.68f));
    Image egg = DrawLoadingEgg(eggHeight);
    icon.DrawImage(egg, (size - egg.Width()) / 2, (size - egg.Height()) / 2);
    return icon;
}

}  // namespace Pelotrix::Content::Art
