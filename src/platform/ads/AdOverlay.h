#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;
class Text;
class UiImage;

// The words of the house ads. The engine draws the cards; the game gives what they say
// (AdOverlayView::SetCopy), and until it does the card and the banner carry no text of their own.
struct HouseAdCopy {
    std::string title;             // the card's large heading
    std::string rewardedText;      // the card's line for a rewarded video
    std::string interstitialText;  // the card's line for an interstitial
    std::string bannerText;        // the banner strip's line
};

// The full-screen card of an ad on screen, named "AdOverlay": a root canvas above every other
// one whose backdrop takes every pointer event, so nothing below reacts while it shows. It is
// kept across scene loads; its network destroys it when the ad ends.
struct AdOverlayView {
    static constexpr const char* kName = "AdOverlay";
    static constexpr int kSortingOrder = 32000;

    Ref<GameObject> root;
    Ref<Button> card;     // the ad itself: a press on it is a click on the ad
    Ref<Text> countdown;  // the line under the card's text
    Ref<Button> close;    // inactive until the card may be closed
    Ref<GameObject> closeObject;

    static AdOverlayView Build(AdFormat format);
    // The words every later card and banner carry.
    static void SetCopy(HouseAdCopy copy);
    static const HouseAdCopy& Copy();
    void SetClosable(bool closable) const;
    void Destroy() const;
};

// The strip of a banner, named "AdBanner", centred at the bottom (or top) of the screen's safe
// area. It takes no pointer events: the layout below stays usable. Screens keep their own
// bottom (or top) strip clear of it while it shows (see Showing).
struct AdBannerView {
    static constexpr const char* kName = "AdBanner";
    static constexpr int kSortingOrder = 31000;
    static constexpr float kHeight = 120;

    Ref<GameObject> root;
    Ref<UiImage> background;

    static AdBannerView Build(BannerPosition position);
    // The edge of the screen a banner shows at now (none while no banner shows).
    static std::optional<BannerPosition> Showing();
    void SetBackground(Color color) const;
    void SetVisible(bool visible) const;
    void Destroy() const;
};

}  // namespace Pelotrix
