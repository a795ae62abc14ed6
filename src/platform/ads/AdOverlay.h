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
