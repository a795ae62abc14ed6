/*
 * Builds the object trees of the full-screen ad card and of the banner strip in the current scene.
 * Each Build returns a view of Refs into its tree, and the view's methods work through those Refs,
 * doing nothing when the object is gone. Both builders copy their words from one shared
 * HouseAdCopy, so SetCopy has to come before Build to have an effect. The card starts without its
 * close button and the banner starts hidden; the view's owner switches them on and finally calls
 * Destroy.
 */
#include "platform/ads/AdOverlay.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

namespace {

RectTransform& Element(const std::string& name, Transform& parent) {
    GameObject& object = Scene::Current().CreateObject(name, &parent);
    return object.AddComponent<RectTransform>();
}

// Anchors the text to the middle of the parent's top edge. Anchor y runs from 0 at the top to 1 at
// the bottom, so a larger position.y puts the text lower.
Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color) {
    RectTransform& element = Element(name, parent);
    element.Place({0.5f, 0}, position, size);
    Text& label = element.gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAlignment::MiddleCenter;
    // Text takes no pointer hits, so a press on it counts for the card or button behind it.
    label.raycastTarget = false;
    return label;
}

GameObject& RootCanvas(const char* name, int sortingOrder) {
    GameObject& root = Scene::Current().CreateObject(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    // Without this a scene load would take the tree away in the middle of an ad; in return, it
    // stays until the view's Destroy.
    Object::DontDestroyOnLoad(&root);
    return root;
}

// The copy is constructed at the first call, so it can be used during static initialisation as
// well.
HouseAdCopy& CopySlot() {
    static HouseAdCopy copy;
    return copy;
}

// The banner built last and where it sits: one banner shows at a time.
Ref<GameObject> gBanner;
// Has a meaning only while gBanner resolves: Build sets the two together, and nothing resets the
// position.
BannerPosition gBannerPosition = BannerPosition::BottomCenter;

}  // namespace

void AdOverlayView::SetCopy(HouseAdCopy copy) {
    CopySlot() = std::move(copy);
}

const HouseAdCopy& AdOverlayView::Copy() {
    return CopySlot();
}

AdOverlayView AdOverlayView::Build(AdFormat format) {
    const HouseAdCopy& copy = Copy();
    AdOverlayView view;
    GameObject& root = RootCanvas(kName, kSortingOrder);
    root.AddComponent<CanvasGroup>();
    view.root = &root;

    RectTransform& backdrop = Element("AdOverlayBackdrop", root.transform());
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<UiImage>().color = {0.05f, 0.06f, 0.09f, 0.92f};

    RectTransform& card = Element("AdOverlayCard", backdrop.transform());
    card.Place({0.5f, 0.5f}, {0, -60}, {900, 1180});
    card.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xfff4d6);
    Button& cardButton = card.gameObject().AddComponent<Button>();
    cardButton.transition = Button::Transition::None;
    view.card = &cardButton;

    // Any format other than Rewarded gets the interstitial line.
    const bool rewarded = format == AdFormat::Rewarded;
    Label("AdOverlayTag", card.transform(), {0, 50}, {800, 60}, "Advertisement", 36,
          Color::FromRgb(0x7a6a50));
    Label("AdOverlayTitle", card.transform(), {0, 260}, {820, 220}, copy.title, 120, Color::FromRgb(0x3b2a7a))
        .bold = true;
    Label("AdOverlayText", card.transform(), {0, 560}, {820, 300},
          rewarded ? copy.rewardedText : copy.interstitialText, 52, Color::FromRgb(0x2b2b2b));
    Text& countdown =
        Label("AdOverlayCountdown", card.transform(), {0, 820}, {820, 100}, "", 56, Color::FromRgb(0xc0392b));
    countdown.bold = true;
    view.countdown = &countdown;

    RectTransform& close = Element("AdOverlayClose", card.transform());
    close.Place({0.5f, 1}, {0, -60}, {420, 130});
    close.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0x3b2a7a);
    view.close = &close.gameObject().AddComponent<Button>();
    Text& caption =
        Label("AdOverlayCloseLabel", close.transform(), {0, 0}, {420, 130}, "Close", 52, Color::White());
    // Replaces the placement Label has just given, so the caption fills the whole button.
    caption.GetComponent<RectTransform>()->Stretch();
    view.closeObject = &close.gameObject();
    // Has to follow the assignment of closeObject: SetClosable works through that Ref and would
    // leave the button active if it were still empty.
    view.SetClosable(false);
    return view;
}

void AdOverlayView::SetClosable(bool closable) const {
    // Switches the whole object rather than the Button alone, so the image and the caption
    // disappear with it.
    if (GameObject* object = closeObject.Get())
        object->SetActive(closable);
}

void AdOverlayView::Destroy() const {
    if (GameObject* object = root.Get())
        Object::Destroy(object);
}

AdBannerView AdBannerView::Build(BannerPosition position) {
    AdBannerView view;
    GameObject& root = RootCanvas(kName, kSortingOrder);
    view.root = &root;
    const bool bottom = position == BannerPosition::BottomCenter;
    // Only the latest banner is remembered. An earlier one is not destroyed here, so its owner has
    // to do that before building another.
    gBanner = &root;
    gBannerPosition = position;

    RectTransform& area = Element("AdBannerArea", root.transform());
    area.Stretch();
    // The strip hangs under this area and not directly under the canvas, so its anchors refer to
    // the safe area instead of the full screen.
    area.gameObject().AddComponent<SafeArea>();
    RectTransform& strip = Element("AdBannerStrip", area.transform());
    // The x anchors 0 and 1 span the full width, while both y anchors and the pivot lie on the
    // same edge, so sizeDelta.y is the height itself. In an area 1000 high, a bottom strip covers
    // 880 to 1000 and a top strip 0 to 120.
    strip.anchorMin = {0, bottom ? 1.0f : 0.0f};
    strip.anchorMax = {1, bottom ? 1.0f : 0.0f};
    strip.pivot = {0.5f, bottom ? 1.0f : 0.0f};
    strip.sizeDelta = {0, kHeight};
    UiImage& background = strip.gameObject().AddComponent<UiImage>();
    background.color = Color::FromRgb(0x3b2a7a);
    background.raycastTarget = false;
    view.background = &background;

    Text& label = Element("AdBannerText", strip.transform()).gameObject().AddComponent<Text>();
    label.GetComponent<RectTransform>()->Stretch();
    label.text = AdOverlayView::Copy().bannerText;
    label.fontSize = 40;
    label.color = {1, 1, 1, 0.85f};
    label.alignment = TextAlignment::MiddleCenter;
    label.raycastTarget = false;
    // Until SetVisible(true) the banner counts as not showing, although gBanner already refers to
    // it.
    root.SetActive(false);
    return view;
}

std::optional<BannerPosition> AdBannerView::Showing() {
    const GameObject* banner = gBanner.Get();
    // Covers a banner never built, one already destroyed and one merely hidden, so a stale
    // gBannerPosition is not reported.
    if (banner == nullptr || !banner->activeInHierarchy())
        return std::nullopt;
    return gBannerPosition;
}

void AdBannerView::SetBackground(Color color) const {
    if (UiImage* image = background.Get())
        image->color = color;
}

void AdBannerView::SetVisible(bool visible) const {
    if (GameObject* object = root.Get())
        object->SetActive(visible);
}

void AdBannerView::Destroy() const {
    if (GameObject* object = root.Get())
        Object::Destroy(object);
}

}  // namespace Pelotrix
