#pragma once

#include <string>

#include "foundation/Catalogue.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"

namespace Pelotrix {
class Button;
class LibraryPopup;
class MainCanvas;
class RectTransform;
class Scene;
class Text;
class Transform;
namespace DNAMain {
class Counter;
}
}  // namespace Pelotrix

namespace Pelotrix::Content {

// Small helpers that keep the scene builders reading like a scene file. Positions are canvas
// units from the anchor (y downwards).
namespace Ui {

inline constexpr Vector2 kTop{0.5f, 0};
inline constexpr Vector2 kBottom{0.5f, 1};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopRight{1, 0};

inline constexpr Color kInk = Color::FromRgb(0x1D2B53);
inline constexpr Color kPaper = Color::FromRgb(0xF4F6FB);
inline constexpr Color kGold = Color::FromRgb(0xFFC93C);
inline constexpr Color kPanel{0.11f, 0.17f, 0.33f, 0.88f};
inline constexpr Color kAlert = Color::FromRgb(0xE63946);

RectTransform& Element(Scene& scene, const std::string& name, Transform& parent);
RectTransform& Placed(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor,
                      Vector2 position, Vector2 size);
// A bold, centred label that never takes taps; without a box it fills its parent.
Text& Label(Scene& scene, const std::string& name, Transform& parent, const std::string& text, float size,
            Color color, Vector2 anchor = kCentre, Vector2 position = {}, Vector2 box = {0, 0});
Button& MakeButton(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color);

}  // namespace Ui

// The single instances every location carries: the save registry (the first location
// creates it, later duplicates remove themselves) and the vibration manager.
void BuildLocationServices(Scene& scene);

// The location's main screen: a root canvas named "MainCanvas" that names its location.
MainCanvas& BuildMainCanvas(Scene& scene, Location location);

// The coin display at the top: "Coins" with its counter and the "CoinsText" label.
DNAMain::Counter& BuildCoinDisplay(Scene& scene, Transform& root);

// The hidden notices of the main screen: "IncubatorsFull" and the "IncubatorError" marker.
void BuildNotices(Scene& scene, MainCanvas& mainCanvas);

// The invitation to the library ("LibraryPopup" with "LibraryPopupGo" and
// "LibraryPopupClose"), closed at first. Build it last so it covers the whole screen.
LibraryPopup& BuildLibraryPopup(Scene& scene, Transform& root);

}  // namespace Pelotrix::Content
