/*
 * Builds a plain screen for a location from a small table of looks. The location picks a title, a
 * subtitle and a background colour; these are laid out under the main canvas, followed by the same
 * coin display, navigation bar, notices and library pop-up that other location screens carry. The
 * main canvas is the shared root: the pieces are parented to it or handed to it, so it has to
 * exist before them.
 */
#include "content/Placeholders.h"

#include "content/LocationScreen.h"
#include "content/NavigationBar.h"
#include "foundation/Exceptions.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/LibraryPopup.h"
#include "shell/MainCanvas.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

struct Look {
    const char* title;
    const char* subtitle;
    Color background;
};

Look LookOf(Location location) {
    switch (location) {
        case Location::Laboratory:
            return {"Laboratory", "Tap for coins and buy DNA.", Color::FromRgb(0xD8ECF3)};
        case Location::Incubator:
            return {"Incubator", "Eggs hatch here.", Color::FromRgb(0xFDE8D0)};
        case Location::Nurseling:
            return {"Nursery", "Monsters wander and merge here.", Color::FromRgb(0xD3F2E0)};
        case Location::Mahjong:
            return {"Mahjong", "Clear the board, fight for coins.", Color::FromRgb(0xE9DDF7)};
        case Location::Library:
            return {"Library", "Collect cards, choose five.", Color::FromRgb(0xF9DDE1)};
    }
    // The switch has no default, so a value outside the five cases ends here instead of yielding
    // an empty look.
    throw ArgumentOutOfRangeException("location");
}

}  // namespace

// The look is fetched before anything is created, so an unknown location throws while this
// function has not yet touched the scene.
void BuildPlaceholderLocation(Scene& scene, Location location) {
    Look look = LookOf(location);
    BuildLocationServices(scene);
    MainCanvas& mainCanvas = BuildMainCanvas(scene, location);
    Transform& root = mainCanvas.transform();

    RectTransform& backdrop = Element(scene, "LocationBackdrop", root);
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<UiImage>().color = look.background;

    BuildCoinDisplay(scene, root);
    Label(scene, "LocationTitle", root, look.title, 110, kInk, kCentre, {0, -120}, {1000, 170});
    Text& subtitle =
        Label(scene, "LocationSubtitle", root, look.subtitle, 48, kInk, kCentre, {0, 20}, {1000, 90});
    subtitle.bold = false;

    BuildNavigationBar(scene, root, location);
    BuildNotices(scene, mainCanvas);
    mainCanvas.libraryPopup = &BuildLibraryPopup(scene, root);
}

}  // namespace Pelotrix::Content
