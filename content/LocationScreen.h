#pragma once

#include <string>

#include "content/ScreenHelpers.h"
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
