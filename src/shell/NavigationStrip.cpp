/*
 * Shifts the bar and the elements placed from the bottom edge by the banner's height as a bottom
 * banner comes and goes. Start sorts the elements once into those that move and those that shrink;
 * LateUpdate then applies each change of height to both lists and brings the banner's bed and the
 * buttons' locks up to date. Elements added after Start are not moved.
 */
#include "shell/NavigationStrip.h"

#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix::UI {

namespace {

// True when the anchors span the whole parent in both directions.
bool Fills(const RectTransform& element) {
    return element.anchorMin.x <= 0 && element.anchorMin.y <= 0 && element.anchorMax.x >= 1 &&
           element.anchorMax.y >= 1;
}

}  // namespace

void NavigationStrip::Start() {
    const RectTransform* own = bar.Get();
    const Transform* area = own != nullptr ? own->transform().parent() : nullptr;
    std::vector<const Transform*> open;
    for (const Canvas* canvas : Canvas::RootCanvases())
        if (canvas->gameObject().name != AdBannerView::kName &&
            canvas->gameObject().name != AdOverlayView::kName)
            open.push_back(&canvas->transform());
    while (!open.empty()) {
        const Transform* at = open.back();
        open.pop_back();
        for (Transform* child : at->children()) {
            // The bar is moved on its own in LateUpdate, so its parent is not searched.
            if (child == area)
                continue;
            auto* element = child->gameObject().GetComponent<RectTransform>();
            if (element == nullptr)
                continue;
            // Anchor y grows downwards here: 1 is the parent's bottom edge. Such an element
            // carries its children along, so they aren't searched, which would move them twice.
            if (element->anchorMin.y >= 1 && element->anchorMax.y >= 1) {
                _fromBottom.emplace_back(element);
            } else if (Fills(*element)) {
                // One that stops short of the bottom edge (a list above the bar) keeps its
                // distance from the bar; one that reaches it holds what is placed inside.
                const float inset =
                    -element->anchoredPosition.y + (element->pivot.y - 1) * element->sizeDelta.y;
                // For pivot 0.5, height delta -200 and position -100 the inset is 100 + 100 = 200,
                // so the element ends 200 above the bottom edge.
                if (inset > 0.5f)
                    _aboveBottom.emplace_back(element);
                else
                    open.push_back(child);
            }
        }
    }
}

void NavigationStrip::LateUpdate() {
    const bool banner = AdBannerView::Showing() == BannerPosition::BottomCenter;
    const float lift = banner ? AdBannerView::kHeight : 0;
    // Never under a finger: a press on the bar must end on the button it began on.
    if (lift != _lift && !Input::GetMouseButton(0)) {
        // Only the difference is applied, so shifts made by other code survive: it is positive
        // when the banner appears and negative when it goes. While a press holds this back _lift
        // stays as it was, and a later frame catches up.
        const float by = lift - _lift;
        _lift = lift;
        if (RectTransform* strip = bar.Get())
            strip->anchoredPosition.y -= by;
        for (const Ref<RectTransform>& handle : _fromBottom)
            if (RectTransform* element = handle.Get())
                element->anchoredPosition.y -= by;
        for (const Ref<RectTransform>& handle : _aboveBottom)
            if (RectTransform* element = handle.Get()) {
                // Shrinks from the bottom and leaves the top edge in place. With pivot 0.5 and a
                // change of 50, height delta -200 and position -100 become -250 and -125: the
                // inset grows from 200 to 250 and the top offset stays 0.
                element->sizeDelta.y -= by;
                element->anchoredPosition.y -= element->pivot.y * by;
            }
    }
    if (GameObject* bed = bannerBed.Get(); bed != nullptr && bed->activeSelf() != banner)
        bed->SetActive(banner);
    for (const Entry& entry : buttons) {
        const Button* button = entry.button.Get();
        GameObject* lock = entry.lock.Get();
        if (button == nullptr || lock == nullptr)
            continue;
        const bool locked = !entry.current && !button->interactable;
        if (lock->activeSelf() != locked)
            lock->SetActive(locked);
    }
}

}  // namespace Pelotrix::UI
