#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Button;
class GameObject;
class RectTransform;
}  // namespace Pelotrix

namespace Pelotrix::UI {

// Keeps the navigation bar on a strip of its own at the bottom of the safe area: right at the
// bottom while no banner shows there, just above the banner's strip while one does (with a
// bed of the bar's colour behind the banner, so its text reads on any location). Whatever the
// location places from the bottom edge (directly on a canvas, or in a container filling one)
// moves up and down with the bar, so it stays clear of both strips; what fills a canvas down to
// some distance above its bottom edge keeps that distance above the bar.
class NavigationStrip : public Component {
public:
    Ref<RectTransform> bar;
    Ref<GameObject> bannerBed;  // as high as the banner, below the bar
    // Each location's button with its lock, shown while the button is closed (but for the
    // current location's, which is closed because it is open).
    struct Entry {
        Ref<Button> button;
        Ref<GameObject> lock;
        bool current = false;
    };
    std::vector<Entry> buttons;

protected:
    void Start() override;  // finds what is placed from the bottom edge
    void LateUpdate() override;

private:
    std::vector<Ref<RectTransform>> _fromBottom;   // moved up with the bar
    std::vector<Ref<RectTransform>> _aboveBottom;  // filling down to a distance above the bottom edge
    float _lift = 0;
};

}  // namespace Pelotrix::UI
