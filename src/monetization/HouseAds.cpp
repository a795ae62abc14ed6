/*
 * Holds the wording of the house ads in one place and hands it to the overlay view through a
 * static call, without needing a view instance.
 */
#include "monetization/HouseAds.h"

namespace Pelotrix::Ads {

HouseAdCopy HouseAdTexts() {
    return {
        .title = "Pelotrix",
        .rewardedText = "Breed rare monsters and watch them merge into stars!",
        .interstitialText = "New eggs are waiting in the laboratory. Tap, breed, merge!",
        .bannerText = "Ad  |  Pelotrix: breed, merge, battle",
    };
}

void InstallHouseAdTexts() {
    AdOverlayView::SetCopy(HouseAdTexts());
}

}  // namespace Pelotrix::Ads
