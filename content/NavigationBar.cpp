/*
 * Builds the row of location buttons along the bottom of a screen, with pictures drawn in code
 * instead of loaded. A constant table gives each button's scene index, object name, label and
 * drawing function; the builder walks it once, takes textures through a shared cache, and writes
 * each finished button into both the strip's list and the matching controller field. Locking under
 * the egg screen is a separate, later step, because it looks up two components that must already
 * be in the scene.
 */
#include "content/NavigationBar.h"

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "content/LocationScreen.h"
#include "foundation/Exceptions.h"
#include "laboratory/EggUI.h"
#include "monetization/AdsManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/PictureFactory.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MahjongButton.h"
#include "shell/NavigationStrip.h"
#include "shell/SceneController.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

// The icon functions use fixed pixel coordinates for a 128 by 128 image centred on 64, so changing
// this size means redrawing them all.
constexpr int kIconSize = 128;
// Also the pixel size of the plate textures, so a plate maps one to one onto its button.
constexpr Vector2 kButtonSize{200, 186};
// Leaves a gap of 12 between buttons. Five of them span 4 * 212 + 200 = 1048, which fits the 1080
// wide bar with 16 to spare at each end.
constexpr float kButtonSpacing = 212;
constexpr float kBarHeight = 214;

constexpr Color kWhite = Color::FromRgb(0xFFFFFF);
constexpr Color kCream = Color::FromRgb(0xFFF3D6);

// The numeric value becomes part of the cache key, so each picture needs its own value.
enum class Picture { Plate, ActivePlate, Laboratory, Incubator, Nursery, Mahjong, Library };

// Each picture is drawn once per texture registry; a released one is drawn again.
TextureId CachedPicture(Picture picture, const std::function<Image()>& draw) {
    // Laboratory, for example, is kept under "navigation:2". The key names only the picture, so
    // `draw` must not depend on anything else, such as the current location.
    return TextureRegistry::Default().Memo("navigation:" + std::to_string(static_cast<int>(picture)), draw);
}

// The rounded shape comes first because the Atop gradient colours only pixels already covered,
// which keeps the corners clear. The underline comes after the gradient, or it would be tinted by
// it.
Image DrawPlate(bool active) {
    Image image(static_cast<int>(kButtonSize.x), static_cast<int>(kButtonSize.y));
    float w = kButtonSize.x, h = kButtonSize.y;
    if (active) {
        image.FillRoundedRect(2, 2, w - 4, h - 4, 30, kGold);
        image.LinearGradient(Color::FromRgb(0xFFE08A), Color::FromRgb(0xF4A300), 90, Image::Blend::Atop);
        // The "you are here" underline, below the label.
        image.FillRoundedRect(44, h - 11, w - 88, 6, 3, kWhite);
    } else {
        image.FillRoundedRect(2, 2, w - 4, h - 4, 30, Color::FromRgb(0x2B3A67));
        image.LinearGradient(Color::FromRgb(0x3A4C85), Color::FromRgb(0x23305A), 90, Image::Blend::Atop);
    }
    return image;
}

Image IconBase(Color background) {
    return PictureFactory::DrawRoundIcon(background, PictureSymbol::None, kWhite, kIconSize);
}

Image DrawLaboratoryIcon() {
    Image image = IconBase(Color::FromRgb(0x4CC9F0));
    image.FillRoundedRect(54, 22, 20, 34, 4, kWhite);                            // neck
    image.FillTriangle({64, 34}, {28, 102}, {100, 102}, kWhite);                 // bulb
    image.FillTriangle({44, 74}, {31, 98}, {97, 98}, Color::FromRgb(0x57CC99));  // liquid
    // The triangle's peak is at its left, x 44, so alone its surface would slope down to the
    // right. This block levels the liquid at y 74 and stays inside the bulb, which spans about 43
    // to 85 at that height.
    image.FillRect(44, 74, 40, 24, Color::FromRgb(0x57CC99), Image::Blend::Atop);
    image.FillCircle(58, 86, 5, kWhite);
    image.FillCircle(72, 80, 3.5f, kWhite);
    return image;
}

Image DrawIncubatorIcon() {
    Image image = IconBase(Color::FromRgb(0xF77F00));
    // The spots are painted on the egg alone, then the egg onto the round base.
    Image egg(kIconSize, kIconSize);
    egg.FillEllipse(64, 68, 30, 38, kCream);
    // Atop confines the spots to covered pixels. On the finished icon the orange base would count
    // as covered too, and spots could land beside the egg.
    egg.Spots(Color::FromRgb(0xF15BB5), 6, 4, 8, 11, Image::Blend::Atop);
    image.DrawImage(egg, 0, 0);
    return image;
}

Image DrawNurseryIcon() {
    Image image = IconBase(Color::FromRgb(0x3A86FF));
    image.FillEllipse(64, 96, 44, 12, Color::FromRgb(0xF6D186));  // beach
    image.FillEllipse(64, 88, 32, 16, Color::FromRgb(0x57CC99));  // hill
    image.FillRect(61, 44, 6, 44, Color::FromRgb(0x8D5524));      // trunk
    image.FillEllipse(50, 44, 16, 7, Color::FromRgb(0x2D9D5C));   // leaves
    image.FillEllipse(78, 44, 16, 7, Color::FromRgb(0x2D9D5C));
    image.FillEllipse(64, 38, 10, 8, Color::FromRgb(0x2D9D5C));
    return image;
}

Image DrawMahjongIcon() {
    Image image = IconBase(Color::FromRgb(0x9D4EDD));
    // Steps of 26 against a tile width of 24 let each dark backing begin exactly where the
    // previous tile's face ends (26 + 24 = 52 - 2), so no backing covers a neighbour's face.
    const std::array<Vector2, 3> tiles{{{26, 40}, {52, 30}, {78, 40}}};
    for (Vector2 at : tiles) {
        image.FillRoundedRect(at.x - 2, at.y - 2, 28, 56, 6, Color::FromRgb(0x3C096C));
        image.FillRoundedRect(at.x, at.y, 24, 50, 5, kCream);
        image.FillCircle(at.x + 12, at.y + 15, 5, Color::FromRgb(0xE63946));
        image.FillCircle(at.x + 12, at.y + 34, 5, Color::FromRgb(0x3A86FF));
    }
    return image;
}

Image DrawLibraryIcon() {
    Image image = IconBase(Color::FromRgb(0xE63946));
    image.FillRoundedRect(26, 34, 38, 62, 5, kCream);  // left page
    image.FillRoundedRect(64, 34, 38, 62, 5, kCream);  // right page
    image.FillRect(62, 32, 4, 66, Color::FromRgb(0x8D5524));
    for (float y : {48.0f, 60.0f, 72.0f}) {
        image.FillRect(34, y, 22, 4, Color::FromRgb(0xB0A08A));
        image.FillRect(72, y, 22, 4, Color::FromRgb(0xB0A08A));
    }
    return image;
}

struct Entry {
    int buildIndex;
    const char* name;
    const char* label;
    Picture icon;
    Image (*draw)();
};
// Row order is the order on the bar from left to right. A new row also needs a case in SlotOf and
// a new centring offset in the builder.
constexpr std::array<Entry, 5> kEntries{{
    {SceneController::LaboratoryIndex, SceneController::kLaboratoryButtonName, "Lab", Picture::Laboratory,
     DrawLaboratoryIcon},
    {SceneController::IncubatorIndex, SceneController::kIncubatorButtonName, "Incubator", Picture::Incubator,
     DrawIncubatorIcon},
    {SceneController::NurseryIndex, SceneController::kNurseryButtonName, "Nursery", Picture::Nursery,
     DrawNurseryIcon},
    {SceneController::MahjongIndex, SceneController::kMahjongButtonName, "Mahjong", Picture::Mahjong,
     DrawMahjongIcon},
    {SceneController::LibraryIndex, SceneController::kLibraryButtonName, "Library", Picture::Library,
     DrawLibraryIcon},
}};

// Returns the field itself so that the caller can assign to it. Any index without its own case
// lands on the library field, so a missing case would silently overwrite that button.
Ref<Button>& SlotOf(SceneController& controller, int buildIndex) {
    switch (buildIndex) {
        case SceneController::LaboratoryIndex:
            return controller.laboratoryButton;
        case SceneController::IncubatorIndex:
            return controller.incubatorButton;
        case SceneController::NurseryIndex:
            return controller.nurseryButton;
        case SceneController::MahjongIndex:
            return controller.mahjongButton;
        default:
            return controller.libraryButton;
    }
}

}  // namespace

// A value outside the listed locations matches no case and reaches the throw.
int BuildIndexOf(Location location) {
    switch (location) {
        case Location::Laboratory:
            return SceneController::LaboratoryIndex;
        case Location::Incubator:
            return SceneController::IncubatorIndex;
        case Location::Nurseling:
            return SceneController::NurseryIndex;
        case Location::Mahjong:
            return SceneController::MahjongIndex;
        case Location::Library:
            return SceneController::LibraryIndex;
    }
    throw ArgumentOutOfRangeException("location");
}

SceneController& BuildNavigationBar(Scene& scene, Transform& canvas, Location current) {
    // Resolved before anything is created, so an invalid location throws without leaving a
    // half-built bar in the scene.
    int currentIndex = BuildIndexOf(current);
    RectTransform& area = Element(scene, "NavigationArea", canvas);
    area.Stretch();
    area.gameObject().AddComponent<SafeArea>();

    // Behind a banner at the bottom: the bar's colour, so the banner's text reads on any location.
    UiImage& bed = Panel(scene, "BannerBed", area.transform(), kBottom, {0, 0}, {1080, AdBannerView::kHeight},
                         Color(0.07f, 0.1f, 0.22f, 1));
    bed.raycastTarget = false;
    bed.gameObject().SetActive(false);
    RectTransform& bar =
        Placed(scene, "NavigationBar", area.transform(), kBottom, {0, 0}, {1080, kBarHeight});
    auto& strip = bar.gameObject().AddComponent<UI::NavigationStrip>();
    strip.bar = &bar;
    strip.bannerBed = &bed.gameObject();
    bar.gameObject().AddComponent<UiImage>().color = Color(0.07f, 0.1f, 0.22f, 0.92f);  // takes stray taps
    // The egg screen locks the whole bar through this group.
    bar.gameObject().AddComponent<CanvasGroup>();
    auto& controller = bar.gameObject().AddComponent<SceneController>();
    // The ads manager is a single instance of the run; it decides by its own cool-down.
    controller.showInterstitial = [] {
        // Looked up on each call and not captured, so the bar can be built before the manager
        // exists; without one the call does nothing.
        if (auto* ads = Ads::AdsManager::Instance())
            ads->ShowInterstitial();
    };
    controller.active = CachedPicture(Picture::ActivePlate, [] { return DrawPlate(true); });
    TextureId plate = CachedPicture(Picture::Plate, [] { return DrawPlate(false); });

    for (size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& entry = kEntries[i];
        // Offsets from the bar's centre: -424, -212, 0, 212, 424. The 2 is the middle index of
        // five entries.
        float x = (static_cast<float>(i) - 2) * kButtonSpacing;
        // The vertical offset is -(214 - 186) / 2 = -14, which centres the button in the bar's
        // height.
        Button& button = MakeButton(scene, entry.name, bar.transform(), kBottom,
                                    {x, -(kBarHeight - kButtonSize.y) / 2}, kButtonSize, Color::White());
        button.GetComponent<UiImage>()->texture = plate;

        RectTransform& iconRect = Placed(scene, "Icon", button.transform(), kTop, {0, 12}, {112, 112});
        auto& icon = iconRect.gameObject().AddComponent<UiImage>();
        icon.texture = CachedPicture(entry.icon, entry.draw);
        // Taps on the icon must reach the button's own plate image beneath it.
        icon.raycastTarget = false;
        // A closed location greys its icon; the plate stays free for the current-location mark.
        button.targetGraphic = &icon;
        button.disabledColor = Color(0.45f, 0.45f, 0.5f, 0.55f);

        Label(scene, "Label", button.transform(), entry.label, 34, Color::White(), kBottom, {0, -14},
              {196, 48});
        // Locked locations show a lock over their greyed icon; the current one keeps its colours.
        UiImage& lock = Ui::Picture(scene, "Lock", button.transform(), kTopRight, {-14, 8}, {64, 64},
                                    PictureFactory::Default().Lock(Color::FromRgb(0xFFD166)));
        strip.buttons.push_back({&button, &lock.gameObject(), entry.buildIndex == currentIndex});
        // The current location's button cannot be tapped, and its white disabled tint replaces the
        // grey set above so the icon stays in full colour. Being tested first, this branch also
        // wins when the current location is mahjong or library, which otherwise start closed.
        if (entry.buildIndex == currentIndex) {
            button.GetComponent<UiImage>()->texture = controller.active;
            button.interactable = false;
            button.disabledColor = Color::White();
        } else if (entry.buildIndex == SceneController::MahjongIndex ||
                   entry.buildIndex == SceneController::LibraryIndex) {
            button.interactable = false;
        }
        // Kept apart from the chain above so that the mahjong button gets its relay even when
        // mahjong is the current location.
        if (entry.buildIndex == SceneController::MahjongIndex)
            button.gameObject().AddComponent<MahjongButton>();
        SlotOf(controller, entry.buildIndex) = &button;
    }
    return controller;
}

// Call it after both the bar and the egg screen are built, since an earlier call finds one missing
// and changes nothing. It relies on the builder putting the canvas group on the same object as the
// controller.
void LockNavigationUnderEggScreen(Scene& scene) {
    EggUI* screen = scene.FindObjectOfType<EggUI>(true);
    SceneController* bar = scene.FindObjectOfType<SceneController>(true);
    if (screen != nullptr && bar != nullptr)
        screen->navigationBar = bar->GetComponent<CanvasGroup>();
}

}  // namespace Pelotrix::Content
