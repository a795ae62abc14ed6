#include "content/ScreenHelpers.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::Content::Ui {

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent) {
    return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
}

RectTransform& Placed(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    RectTransform& element = Element(scene, name, parent);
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
    if (!caption.empty())
        Label(scene, name + "Label", plate.transform(), caption, style.caption);
    return button;
}

Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color) {
    return MakeButton(scene, name, parent, anchor, position, size, ButtonStyle{.color = color});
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
    return Color::White();
}

}  // namespace Pelotrix::Content::Ui
