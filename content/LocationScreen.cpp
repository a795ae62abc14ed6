/*
 * Builds the interface pieces that location scenes are put together from: services, main canvas,
 * coin display, notices and the library popup. The builders create their objects, wire the
 * references between them and mostly return the main component for the caller to use. The main
 * canvas has to exist before the notices, which hang under it and are stored in its fields.
 */
#include "content/LocationScreen.h"

#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "platform/core/Scene.h"
#include "platform/render/PictureFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/LibraryPopup.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Content {

using namespace Ui;

// Separate objects, so a duplicate save registry that removes itself cannot take the vibration
// manager with it.
void BuildLocationServices(Scene& scene) {
    scene.CreateObject("DataSaver").AddComponent<DataSaver>();
    scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
}

MainCanvas& BuildMainCanvas(Scene& scene, Location location) {
    GameObject& canvasObject = scene.CreateObject("MainCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& mainCanvas = canvasObject.AddComponent<MainCanvas>();
    mainCanvas.location = location;
    return mainCanvas;
}

// The counter sits on the panel object itself, so a caller can get the panel's rectangle from the
// returned counter, as the mahjong interface does for its fight camera.
DNAMain::Counter& BuildCoinDisplay(Scene& scene, Transform& root) {
    RectTransform& coins = Placed(scene, "Coins", root, kTop, {0, 50}, {520, 130});
    coins.gameObject().AddComponent<UiImage>().color = kPanel;
    auto& counter = coins.gameObject().AddComponent<DNAMain::Counter>();
    Text& coinsText = Label(scene, "CoinsText", coins.transform(), "0", 72, Color::White(), {0, 0.5f},
                            {130, 0}, {360, 110});
    // Left alignment keeps the first digit beside the icon while the number grows.
    coinsText.alignment = TextAlignment::MiddleLeft;
    // The round coin every price is shown with.
    Picture(scene, "CoinIcon", coins.transform(), {0, 0.5f}, {30, 0}, {80, 80},
            PictureFactory::Default().Coin());
    return counter;
}

void BuildNotices(Scene& scene, MainCanvas& mainCanvas) {
    Transform& root = mainCanvas.transform();
    // Below the coin display and the laboratory's chain count.
    RectTransform& full = Placed(scene, MainCanvas::kIncubatorsFullName, root, kTop, {0, 290}, {900, 110});
    full.gameObject().AddComponent<UiImage>().color = kAlert;
    Label(scene, "IncubatorsFullText", full.transform(), "All incubators are full!", 52, Color::White());
    full.gameObject().SetActive(false);
    // The notice starts inactive, so the canvas holds a direct pointer to it and can switch it on
    // without a search by name.
    mainCanvas.incubatorsFull = &full.gameObject();

    UiImage& error = Picture(scene, "IncubatorError", root, kTopLeft, {40, 50}, {110, 110}, AlertBadge());
    // The badge must not take taps meant for what lies under it.
    error.raycastTarget = false;
    error.gameObject().SetActive(false);
    mainCanvas.error = &error.gameObject();
}

LibraryPopup& BuildLibraryPopup(Scene& scene, Transform& root) {
    RectTransform& popupRect = Element(scene, "LibraryPopup", root);
    popupRect.Stretch();
    // Hidden through the group while the object itself stays active, unlike the notices above.
    popupRect.gameObject().AddComponent<CanvasGroup>().SetShown(false);
    auto& popup = popupRect.gameObject().AddComponent<LibraryPopup>();

    // Made before the card so that it lies behind it: taps beside the card reach this button, taps
    // on the card do not. The zero size is a placeholder that Stretch replaces.
    Button& backdrop = MakeButton(scene, "LibraryPopupBackdrop", popupRect.transform(), kCentre, {}, {0, 0},
                                  Color(0.05f, 0.07f, 0.15f, 0.6f));
    backdrop.GetComponent<RectTransform>()->Stretch();
    backdrop.transition = Button::Transition::None;
    popup.panelButton = &backdrop;

    RectTransform& card = Placed(scene, "LibraryPopupCard", popupRect.transform(), kCentre, {}, {860, 620});
    card.gameObject().AddComponent<UiImage>().color = kPaper;
    // Below the close button's corner.
    Label(scene, "LibraryPopupTitle", card.transform(), "The library is open!", 64, kInk, kTop, {0, 120},
          {780, 100});
    Text& body =
        Label(scene, "LibraryPopupBody", card.transform(), "Choose five monster cards there to play mahjong.",
              44, kInk, kTop, {0, 230}, {760, 160});
    body.bold = false;
    // Offsets grow downwards, so -60 from the bottom edge lifts the button into the card.
    Button& go = MakeButton(scene, "LibraryPopupGo", card.transform(), kBottom, {0, -60}, {520, 140},
                            Color::FromRgb(0x3A86FF));
    Label(scene, "LibraryPopupGoLabel", go.transform(), "To the library", 52, Color::White());
    popup.buyFixButton = &go;
    // The name comes from the popup class, so both sides keep using the same one.
    Button& close = MakeButton(scene, LibraryPopup::kCloseButtonName, card.transform(), kTopRight, {-20, 20},
                               {90, 90}, kAlert);
    Label(scene, "LibraryPopupCloseLabel", close.transform(), "X", 52, Color::White());
    popup.closeButton = &close;
    return popup;
}

}  // namespace Pelotrix::Content
