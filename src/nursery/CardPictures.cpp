/*
 * Draws sprites and star icons for the card views, skipping empty references.
 */
#include "nursery/CardPictures.h"

#include "foundation/Exceptions.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

void ShowStarIcons(const std::vector<Ref<GameObject>>& icons, Stars star) {
    // Levels count from 0, so Two is 1 and lights icons 0 and 1.
    int shown = static_cast<int>(star) + 1;
    if (static_cast<int>(star) < 0 || star > Stars::Three)
        throw ArgumentOutOfRangeException("stars");
    for (size_t i = 0; i < icons.size(); ++i) {
        if (GameObject* icon = icons[i].Get())
            icon->SetActive(static_cast<int>(i) < shown);
    }
}

void ShowSprite(UiImage* image, const Sprite& sprite, bool ownSize) {
    if (image == nullptr)
        return;
    image->texture = sprite.texture;
    // A sprite without a positive width and height leaves the element's size unchanged.
    if (ownSize && sprite.size.x > 0 && sprite.size.y > 0) {
        if (auto* rect = image->GetComponent<RectTransform>())
            rect->sizeDelta = sprite.size;
    }
}

}  // namespace Pelotrix
