/*
 * Builds interface elements in layers: Element creates a named object under a parent, Placed gives
 * it a rectangle, and Panel, Picture, Label and MakeButton add what is seen or tapped. Each
 * returns a reference to the component it made, so a caller can adjust it further. The settings
 * rows and switches are put together from the same helpers. Icons are painted in code and fetched
 * through the default texture registry or picture factory.
 */
#include "content/ScreenHelpers.h"

#include <map>

#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/PictureFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content::Ui {

// The new rectangle is neither placed nor stretched here; the caller has to do one of the two.
RectTransform& Element(Scene& scene, const std::string& name, Transform& parent) {
    return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
}

RectTransform& Placed(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    RectTransform& element = Element(scene, name, parent);
    // One positive dimension is enough to be placed: {0, 40} goes through Place with zero width.
    // Only when neither is positive does the element stretch, and then the anchor and position are
    // ignored.
    if (size.x > 0 || size.y > 0)
        element.Place(anchor, position, size);
    else
        element.Stretch();
    return element;
}

UiImage& Panel(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
               Vector2 size, Color color) {
    UiImage& image = Placed(scene, name, parent, anchor, position, size).gameObject().AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiImage& Picture(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, TextureId texture, Color color) {
    UiImage& image = Panel(scene, name, parent, anchor, position, size, color);
    image.texture = texture;
    // Panel leaves taps on, so without this an icon on a button would catch the taps meant for the
    // button.
    image.raycastTarget = false;
    return image;
}

Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text,
            const TextStyle& style, Vector2 anchor, Vector2 position, Vector2 box) {
    Text& label = Placed(scene, name, parent, anchor, position, box).gameObject().AddComponent<Text>();
    label.text = text;
    label.fontSize = style.size;
    label.color = style.color;
    label.bold = style.bold;
    label.alignment = style.alignment;
    label.wrap = style.wrap;
    // Off in the default style, so a caption covering a button leaves the taps to the plate
    // beneath it.
    label.raycastTarget = style.taps;
    return label;
}

Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, float size,
            Color color, Vector2 anchor, Vector2 position, Vector2 box) {
    return Label(scene, name, parent, text, TextStyle{.size = size, .color = color}, anchor, position, box);
}

Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const ButtonStyle& style, const std::string& caption) {
    UiImage& plate = Panel(scene, name, parent, anchor, position, size, style.color);
    Button& button = plate.gameObject().AddComponent<Button>();
    button.transition = style.transition;
    // The caption uses Label's default box of {0, 0}, so it stretches over the whole plate. An
    // empty caption creates no child object.
    if (!caption.empty())
        Label(scene, name + "Label", plate.transform(), caption, style.caption);
    return button;
}

Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color) {
    return MakeButton(scene, name, parent, anchor, position, size, ButtonStyle{.color = color});
}

namespace {

Image DrawSettingsIcon(SettingsSymbol symbol) {
    Image image(96, 96);
    image.FillCircle(48, 48, 46, kInk);
    const Color ink = Color::White();
    switch (symbol) {
        case SettingsSymbol::Sound:
            image.FillRect(22, 38, 16, 20, ink);
            image.FillTriangle({30, 48}, {56, 22}, {56, 74}, ink);
            image.StrokeCircle(54, 48, 16, 4, ink);
            image.StrokeCircle(54, 48, 26, 4, ink);
            // The waves start as full circles. At x 30 the disc runs from about y 6 to y 90, so
            // this rectangle, y 8 to 88, stays inside it and leaves no corner on the transparent
            // part.
            image.FillRect(30, 8, 24, 80, kInk, Image::Blend::Replace);  // the waves' left halves
            // The rectangle above covers x 30 to 54 and wiped part of the speaker as well, so the
            // speaker is painted again.
            image.FillRect(22, 38, 16, 20, ink);
            image.FillTriangle({30, 48}, {56, 22}, {56, 74}, ink);
            break;
        case SettingsSymbol::Music:
            image.FillEllipse(36, 66, 12, 9, ink);
            image.FillEllipse(64, 58, 12, 9, ink);
            image.FillRect(44, 24, 5, 42, ink);
            image.FillRect(72, 18, 5, 40, ink);
            // Two triangles sharing the edge from (44, 24) to (77, 28) make the slanted beam; its
            // right side, x 77, is the outer edge of the right stem (72 + 5).
            image.FillTriangle({44, 24}, {77, 16}, {77, 28}, ink);
            image.FillTriangle({44, 24}, {44, 34}, {77, 28}, ink);
            break;
        case SettingsSymbol::Vibration:
            image.FillRoundedRect(34, 20, 28, 56, 6, ink);
            image.FillRoundedRect(39, 27, 18, 38, 3, kInk);
            // The body spans x 34 to 62, so bars at 20 to 24 and 72 to 76 leave a gap of 10 on
            // both sides.
            for (float x : {20.0f, 72.0f}) {
                image.FillRect(x, 34, 4, 28, ink);
            }
            break;
    }
    return image;
}

}  // namespace

TextureId SettingsIcon(SettingsSymbol symbol) {
    // The symbol's number ends the key ("settings-icon:0" for Sound); without it the symbols would
    // share one entry.
    return TextureRegistry::Default().Memo("settings-icon:" + std::to_string(static_cast<int>(symbol)),
                                           [symbol] { return DrawSettingsIcon(symbol); });
}

void SettingsRowFace(Scene& scene, Transform& row, const std::string& word, TextureId icon) {
    Picture(scene, "RowIcon", row, {0, 0.5f}, {24, 0}, {84, 84}, icon);
    Label(scene, "RowWord", row, word,
          TextStyle{.size = 46, .color = kInk, .alignment = TextAlignment::MiddleLeft, .wrap = false},
          {0, 0.5f}, {128, 0}, {250, 80});
}

SwitchLooks MakeSwitch(Scene& scene, Transform& row, const std::string& prefix) {
    SwitchLooks looks;
    // Both looks are built on the same spot of the row, so only one may be shown at a time.
    for (bool on : {true, false}) {
        RectTransform& look =
            Placed(scene, prefix + (on ? "On" : "Off"), row, {1, 0.5f}, {-24, 0}, {250, 90});
        // The track is a Panel and would take taps; turning that off lets them reach the row's
        // button.
        Panel(scene, "Track", look.transform(), {1, 0.5f}, {0, 0}, {128, 64},
              on ? Color::FromRgb(0x2EA44F) : Color::FromRgb(0x8D99AE))
            .raycastTarget = false;
        // The knob is 56 wide in a track of 128. On, it ends 4 from the right edge; off, 68 + 56 =
        // 124, which leaves the same 4 at the left edge.
        Picture(scene, "Knob", look.transform(), {1, 0.5f}, {on ? -4.0f : -68.0f, 0}, {56, 56}, kNoTexture,
                Color::White());
        Text& state = Label(scene, "State", look.transform(), on ? "ON" : "OFF",
                            TextStyle{.size = 40, .color = kInk, .alignment = TextAlignment::MiddleRight},
                            {0, 0.5f}, {0, 0}, {100, 70});
        (void)state;
        look.gameObject().SetActive(false);
        (on ? looks.on : looks.off) = &look.transform();
    }
    return looks;
}

Color RarityColor(DNAMain::Rare rare) {
    switch (rare) {
        case DNAMain::Rare::Common:
            return Color::FromRgb(0xE9ECEF);
        case DNAMain::Rare::Uncommon:
            return Color::FromRgb(0x70E000);
        case DNAMain::Rare::Rare:
            return Color::FromRgb(0x4EA8DE);
        case DNAMain::Rare::Epic:
            return Color::FromRgb(0xC77DFF);
        case DNAMain::Rare::Legendary:
            return Color::FromRgb(0xFFB703);
    }
    // Reached only by a value that matches none of the cases above.
    return Color::White();
}

TextureId AlertBadge() {
    return PictureFactory::Default().RoundIcon(kAlert, PictureSymbol::Alert, Color::White());
}

}  // namespace Pelotrix::Content::Ui
