#pragma once

#include <string>

#include "foundation/Catalogue.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Button.h"

namespace Pelotrix {
class RectTransform;
class Scene;
class Text;
class Transform;
class UiImage;
}  // namespace Pelotrix

// The one set of helpers every scene builder places its interface with, so builders read like
// a scene file. Positions are canvas units from the anchor (y downwards); a size of {0, 0}
// fills the parent. How a text or a button looks is a style value, not a helper of its own.
namespace Pelotrix::Content::Ui {

inline constexpr Vector2 kTop{0.5f, 0};
inline constexpr Vector2 kBottom{0.5f, 1};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopRight{1, 0};
inline constexpr Vector2 kTopLeft{0, 0};

inline constexpr Color kInk = Color::FromRgb(0x1D2B53);
inline constexpr Color kPaper = Color::FromRgb(0xF4F6FB);
inline constexpr Color kGold = Color::FromRgb(0xFFC93C);
inline constexpr Color kPanel{0.11f, 0.17f, 0.33f, 0.88f};
inline constexpr Color kAlert = Color::FromRgb(0xE63946);
inline constexpr Color kRow = Color::FromRgb(0xDDE3EE);  // a settings row on a paper card

// How a text is drawn. The default is a bold, centred, white caption that takes no taps.
struct TextStyle {
    float size = 46;
    Color color = Color::White();
    bool bold = true;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool taps = false;
};

// How a button is drawn: its plate's colour and how its caption (named NAME + "Label") reads.
struct ButtonStyle {
    Color color = Color::FromRgb(0x3A86FF);
    TextStyle caption{};
    Button::Transition transition = Button::Transition::ColorTintAndScale;
};

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent);
RectTransform& Placed(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size);
// A coloured (or textured) rectangle that takes taps, so nothing below it is hit through it.
UiImage& Panel(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
               Vector2 size, Color color);
// A picture that lets taps through.
UiImage& Picture(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, TextureId texture = kNoTexture, Color color = Color::White());
// A text in a box of `box` at `position` from `anchor`; without a box it fills its parent.
Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text,
            const TextStyle& style, Vector2 anchor = kCentre, Vector2 position = {}, Vector2 box = {0, 0});
// The same with the default style at this size and colour.
Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, float size,
            Color color, Vector2 anchor = kCentre, Vector2 position = {}, Vector2 box = {0, 0});
// A button; with a caption, a label named NAME + "Label" fills it.
Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const ButtonStyle& style, const std::string& caption = "");
Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color);

// The two looks of an on/off switch drawn on a settings row: the track with its knob at the
// right and "ON", or at the left and "OFF" (the state reads without its colour). Named
// PREFIX + "On" and PREFIX + "Off"; both start hidden, the toggle shows one.
struct SwitchLooks {
    Transform* on = nullptr;
    Transform* off = nullptr;
};
SwitchLooks MakeSwitch(Scene& scene, Transform& row, const std::string& prefix);

// The pictures of the settings rows, drawn once each.
enum class SettingsSymbol { Sound, Music, Vibration };
TextureId SettingsIcon(SettingsSymbol symbol);
// A settings row's icon at its left and its word beside it ("RowIcon", "RowWord").
void SettingsRowFace(Scene& scene, Transform& row, const std::string& word, TextureId icon);

// The colour an egg's rarity is shown in, everywhere an egg or its rarity is drawn.
Color RarityColor(DNAMain::Rare rare);

// The round red badge with an exclamation mark that marks what needs the player (a broken
// incubator, on itself and on the bar's incubator button).
TextureId AlertBadge();

}  // namespace Pelotrix::Content::Ui
