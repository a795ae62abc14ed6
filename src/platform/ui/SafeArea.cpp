/*
 * Turns the screen's safe area into anchor fractions for its element, and repeats this when the
 * area or screen size differs from the last fit.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

void SafeArea::Awake() {
    Fit();
}

void SafeArea::Update() {
    if (Screen::safeArea() != _fittedArea || Screen::size() != _fittedScreen)
        Fit();
}

void SafeArea::Fit() {
    auto* element = GetComponent<RectTransform>();
    if (element == nullptr)
        return;
    Rect area = Screen::safeArea();
    Vector2 screen = Screen::size();
    // On a screen 2000 high, a safe area from y 100 to 1900 gives anchors 0.05 and 0.95.
    element->anchorMin = {area.x / screen.x, area.y / screen.y};
    element->anchorMax = {area.XMax() / screen.x, area.YMax() / screen.y};
    element->anchoredPosition = {};
    element->sizeDelta = {};
    _fittedArea = area;
    _fittedScreen = screen;
}

}  // namespace Pelotrix
