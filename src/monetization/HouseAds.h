#pragma once

#include "platform/ads/AdOverlay.h"

namespace Pelotrix::Ads {

// What the game's own house ads say: the card's heading and lines, and the banner's.
HouseAdCopy HouseAdTexts();

// Gives the house ads the game's words; the session does it once, before any ad shows.
void InstallHouseAdTexts();

}  // namespace Pelotrix::Ads
