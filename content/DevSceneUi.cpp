/*
 * Builds a canvas, a safe area inside it and, under that, every widget of the development screen.
 * DevStatus is the shared output: the buttons' listeners write to it, so a tap can be seen in its
 * text. Listeners outlive this function, so they capture Ref handles and values by copy and test
 * each handle before use.
 */
#include "content/DevSceneUi.h"

#include <cmath>
#include <string>

#include "content/ScreenHelpers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content {

namespace {

using namespace Ui;

// The development scene's texts are plain and take taps, to show that they can.
TextStyle DevText(float size, Color color) {
    return TextStyle{.size = size, .color = color, .bold = false, .taps = true};
}

}  // namespace

void BuildDevSceneUi(Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("DevCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    // All widgets hang from this element instead of the canvas, so that the safe area applies to
    // them together.
    RectTransform& safe = Element(scene, "DevSafeArea", canvasObject.transform());
    safe.gameObject().AddComponent<SafeArea>();
    Transform& root = safe.transform();

    Text& title = Label(scene, "DevTitle", root, "Pelotrix", DevText(72, Color::Black()));
    title.GetComponent<RectTransform>()->Place(kTop, {0, 40}, {1000, 120});
    title.bold = true;
    // Undoes the taps flag that DevText sets, for this label alone.
    title.raycastTarget = false;

    // The widgets at the top are stacked by hand, each offset being the previous one plus its
    // height and a gap: 200 + 300 + 40 gives the button's 540, and 540 + 140 + 40 the slider's
    // 720. A new height here means moving everything below.
    RectTransform& panel = Placed(scene, "DevPanel", root, kTop, {0, 200}, {1000, 300});
    Ref<UiImage> panelImage = &panel.gameObject().AddComponent<UiImage>();
    panelImage->color = Color::FromRgb(0x3c4a5e);
    Ref<Text> status = &Label(scene, "DevStatus", panel.transform(), "Ready", DevText(56, Color::White()));

    Button& change = MakeButton(scene, "DevButton", root, kTop, {0, 540}, {600, 140},
                                ButtonStyle{.color = Color::FromRgb(0x2f7de1),
                                            .caption = DevText(48, Color::White()),
                                            .transition = Button::Transition::ColorTint},
                                "Change");
    // The count lives inside the closure, which is why the lambda is mutable. Each click moves the
    // hue on by 0.13, so the first gives 0.13 and the second 0.26, at the same saturation and
    // brightness.
    change.onClick.AddListener([status, panelImage, clicks = 0]() mutable {
        ++clicks;
        if (status)
            status->text = "Clicked " + std::to_string(clicks);
        if (panelImage)
            panelImage->color = Color::FromHsv(0.13f * static_cast<float>(clicks), 0.55f, 0.75f);
    });

    // Slider: a track with a fill area and a handle area, values 0 to 10 in whole steps.
    RectTransform& sliderRect = Placed(scene, "DevSlider", root, kTop, {0, 720}, {800, 60});
    sliderRect.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xb8c0cc);
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = Element(scene, "DevSliderFillArea", sliderRect.transform());
    fillArea.Stretch();
    RectTransform& fill = Element(scene, "DevSliderFill", fillArea.transform());
    fill.Stretch();
    fill.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0x37b24d);
    RectTransform& handleArea = Element(scene, "DevSliderHandleArea", sliderRect.transform());
    handleArea.Stretch();
    RectTransform& handle = Element(scene, "DevSliderHandle", handleArea.transform());
    handle.sizeDelta = {60, 30};
    handle.gameObject().AddComponent<UiImage>().color = Color::White();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The range and the whole steps are in place before the value is set. The listener is attached
    // only further down, so the label gets its starting "5" by hand; that text and this value have
    // to change together.
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(5);
    Ref<Text> sliderValue =
        &Label(scene, "DevSliderValue", sliderRect.transform(), "5", DevText(40, Color::Black()));
    sliderValue->GetComponent<RectTransform>()->Place({1, 0.5f}, {60, 0}, {100, 60});
    sliderValue->raycastTarget = false;
    slider.onValueChanged.AddListener([sliderValue](float value) {
        // Rounds before the cast, which alone would cut 6.9999 down to 6.
        if (sliderValue)
            sliderValue->text = std::to_string(static_cast<int>(std::lround(value)));
    });

    // A vertical list taller than its viewport: rows of a label and a button.
    RectTransform& list = Placed(scene, "DevList", root, kTop, {0, 840}, {1000, 640});
    list.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xe9ecef);
    ScrollRect& scroll = list.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Element(scene, "DevListContent", list.transform());
    // Stretched across the list's width and tied to its top edge, y growing downwards. A sizeDelta
    // of 0 in x then means exactly as wide as the list.
    content.anchorMin = {0, 0};
    content.anchorMax = {1, 0};
    content.pivot = {0.5f, 0};
    constexpr float kRowHeight = 120;
    // 30 rows of 120 make 3600 against a viewport of 640, which leaves 2960 to scroll.
    content.sizeDelta = {0, kRowHeight * kDevListRows};
    scroll.content = &content;
    for (int i = 0; i < kDevListRows; ++i) {
        RectTransform& row = Element(scene, "DevRow", content.transform());
        row.anchorMin = {0, 0};
        row.anchorMax = {1, 0};
        row.pivot = {0.5f, 0};
        // Each 120 slot holds a row of 110 with 5 free above and below: row 0 covers 5 to 115, row
        // 1 covers 125 to 235. The -20 in width leaves 10 on either side.
        row.anchoredPosition = {0, kRowHeight * i + 5};
        row.sizeDelta = {-20, kRowHeight - 10};
        row.gameObject().AddComponent<UiImage>().color =
            i % 2 == 0 ? Color::White() : Color::FromRgb(0xf4f6f8);
        std::string caption = "Row " + std::to_string(i);
        Text& rowLabel = Label(scene, "DevRowLabel", row.transform(), caption, DevText(44, Color::Black()));
        rowLabel.alignment = TextAlignment::MiddleLeft;
        rowLabel.raycastTarget = false;
        Button& rowButton = MakeButton(scene, "DevRowButton", row.transform(), {1, 0.5f}, {-20, 0}, {260, 90},
                                       ButtonStyle{.color = Color::FromRgb(0x7048e8),
                                                   .caption = DevText(48, Color::White()),
                                                   .transition = Button::Transition::ColorTint},
                                       "Pick");
        // With the pivot on its right edge, the button ends 20 inside the row. A centred pivot
        // would push half of its 260 width out, 110 past the edge.
        rowButton.GetComponent<RectTransform>()->pivot = {1, 0.5f};
        // The caption is copied, since the local string is gone after this pass of the loop.
        rowButton.onClick.AddListener([status, caption] {
            if (status)
                status->text = caption + " picked";
        });
    }

    // A panel group at half alpha: still usable, visibly faded.
    RectTransform& faded = Placed(scene, "DevFadedGroup", root, kBottom, {0, -220}, {1000, 200});
    faded.gameObject().AddComponent<UiImage>().color = Color::FromRgb(0xf08c00);
    // Set on the group's object, not on the image or the button, so both fade from this one value.
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Button& fadedButton =
        MakeButton(scene, "DevFadedButton", faded.transform(), {0.5f, 0.5f}, {0, 0}, {500, 120},
                   ButtonStyle{.color = Color::FromRgb(0x1c7ed6),
                               .caption = DevText(48, Color::White()),
                               .transition = Button::Transition::ColorTint},
                   "Faded");
    fadedButton.onClick.AddListener([status] {
        if (status)
            status->text = "Faded clicked";
    });

    Button& disabled = MakeButton(scene, "DevDisabledButton", root, kBottom, {0, -40}, {600, 140},
                                  ButtonStyle{.color = Color::FromRgb(0x2f7de1),
                                              .caption = DevText(48, Color::White()),
                                              .transition = Button::Transition::ColorTint},
                                  "Disabled");
    disabled.interactable = false;
    // A listener is attached even so: if a click got through, the status text would show it.
    disabled.onClick.AddListener([status] {
        if (status)
            status->text = "Disabled clicked";
    });
}

}  // namespace Pelotrix::Content
