/*
 * Builds a scene's settings on their own canvas: a gear button and, beside it in the same safe
 * area, a full-size panel with a backdrop, a card, three switches and a close button. The
 * SettingsPanel component is created early and is handed its open, backdrop and close buttons as
 * each is built. The sound and music rows come from BuildSoundToggles; the vibration row is
 * assembled here in the same style.
 */
#include "content/Settings.h"

#include <cmath>
#include <numbers>

#include "content/LocationScreen.h"
#include "content/Sound.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/SettingsPanel.h"
#include "shell/VibrationButton.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

// Above the location screens, their pop-ups and the hints (an open panel hides them), below
// the ads.
constexpr int kSortingOrder = 110;
// Both the picture's size in pixels and the icon's size in canvas units. The radii in DrawGear are
// fixed numbers, so changing this moves the centre but does not scale the cog.
constexpr int kGearSize = 96;

// A cog: eight square teeth around a ring.
Image DrawGear() {
    Image image(kGearSize, kGearSize);
    constexpr float c = kGearSize / 2.0f;
    for (int i = 0; i < 8; ++i) {
        float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        Vector2 along{std::cos(angle), std::sin(angle)};
        Vector2 across{-along.y, along.x};
        // Maps a distance out from the centre and a sideways offset to a pixel. For the first
        // tooth the angle is 0, so at(44, -7) is (92, 41), 4 pixels short of the picture's edge.
        auto at = [&](float out, float side) {
            return Vector2{c + along.x * out + across.x * side, c + along.y * out + across.y * side};
        };
        // Two triangles make one tooth, 18 wide at its root and 14 at its tip. The root starts at
        // 20, well under the disc of radius 32, so no gap shows between them.
        image.FillTriangle(at(20, -9), at(44, -7), at(44, 7), kPaper);
        image.FillTriangle(at(20, -9), at(44, 7), at(20, 9), kPaper);
    }
    image.FillCircle(c, c, 32, kPaper);
    // Replace writes the transparent pixels themselves; blending a colour of zero alpha would
    // leave the disc without its hole.
    image.FillCircle(c, c, 13, Color(0, 0, 0, 0), Image::Blend::Replace);
    return image;
}

TextureId GearTexture() {
    return TextureRegistry::Default().Memo("settings-gear", DrawGear);
}

}  // namespace

SettingsPanel& BuildSettings(Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("SettingsCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    RectTransform& area = Element(scene, "SettingsArea", canvasObject.transform());
    area.Stretch();
    area.gameObject().AddComponent<SafeArea>();

    // Clear of the coin display in the middle of the top row and of the marker on its left.
    Button& gear =
        MakeButton(scene, "SettingsButton", area.transform(), kTopRight, {-40, 62}, {110, 110}, kPanel);
    RectTransform& cog = Placed(scene, "SettingsIcon", gear.transform(), kCentre, {}, {kGearSize, kGearSize});
    auto& cogImage = cog.gameObject().AddComponent<UiImage>();
    cogImage.texture = GearTexture();
    // Taps pass through the cog to the gear button under it.
    cogImage.raycastTarget = false;

    RectTransform& panelRect = Element(scene, "SettingsPanel", area.transform());
    panelRect.Stretch();
    panelRect.gameObject().AddComponent<CanvasGroup>();
    auto& panel = panelRect.gameObject().AddComponent<SettingsPanel>();
    panel.openButton = &gear;

    Button& backdrop = MakeButton(scene, "SettingsBackdrop", panelRect.transform(), kCentre, {}, {0, 0},
                                  Color(0.05f, 0.07f, 0.15f, 0.6f));
    backdrop.GetComponent<RectTransform>()->Stretch();
    // The backdrop fills the panel, so a tint or scale on tap would show across the whole screen.
    backdrop.transition = Button::Transition::None;
    panel.panelButton = &backdrop;

    RectTransform& card = Placed(scene, "SettingsCard", panelRect.transform(), kCentre, {}, {760, 800});
    // The card's image keeps taking taps, so one that lands between the rows does not reach the
    // backdrop.
    card.gameObject().AddComponent<UiImage>().color = kPaper;
    Label(scene, "SettingsTitle", card.transform(), "Settings", 64, kInk, kTop, {0, 50}, {600, 100});

    // A row a switch: sound, music, vibration; each with its icon, its word and its state.
    RectTransform& toggles = BuildSoundToggles(scene, card.transform());
    // Replaces the centred placement BuildSoundToggles gave the box. Its rows then lie at 170 to
    // 290 and 310 to 430 from the card's top, and the vibration row follows at 450 with the same
    // gap of 20.
    toggles.Place(kTop, {0, 170}, {640, 260});
    Button& vibration =
        MakeButton(scene, "VibrationButton", card.transform(), kTop, {0, 450}, {640, 120}, kRow);
    SettingsRowFace(scene, vibration.transform(), "Vibration", SettingsIcon(SettingsSymbol::Vibration));
    SwitchLooks vibrationLooks = MakeSwitch(scene, vibration.transform(), "Vibration");
    auto& vibrationToggle = vibration.gameObject().AddComponent<VibrationButton>();
    vibrationToggle.on = vibrationLooks.on;
    vibrationToggle.off = vibrationLooks.off;

    // On the card of 800 this covers 640 to 750 from the top, clear of the vibration row, which
    // ends at 570.
    Button& close = MakeButton(scene, "SettingsClose", card.transform(), kBottom, {0, -50}, {360, 110},
                               Color::FromRgb(0x3A86FF));
    Label(scene, "SettingsCloseLabel", close.transform(), "Close", 52, Color::White());
    panel.closeButton = &close;
    return panel;
}

}  // namespace Pelotrix::Content
