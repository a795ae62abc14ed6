/*
 * Draws a card in a slot and hides it through the canvas group's alpha, so HideCard leaves the
 * last pictures in place.
 */
#include "nursery/CardInSlot.h"

#include "foundation/EnumTraits.h"
#include "nursery/CardPictures.h"
#include "platform/core/Debug.h"

namespace Pelotrix {

void CardInSlot::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void CardInSlot::InitCard(const CardPtr& card) {
    // Opacity returns before the null check, so a null card makes the previous pictures visible
    // again.
    if (CanvasGroup* group = _canvasGroup.Get())
        group->alpha = 1;
    if (!card)
        return;
    Debug::Log(ToString(card->Type) + " " + ToString(card->Star) + " " + card->MonsterSprite.name);
    ShowSprite(monster.Get(), card->MonsterSprite, true);
    if (card->Shirt)
        ShowSprite(main.Get(), card->Shirt->Card);
    SetStars(card->Star);
}

void CardInSlot::HideCard() {
    if (CanvasGroup* group = _canvasGroup.Get())
        group->alpha = 0;
}

void CardInSlot::SetStars(Stars star) {
    ShowStarIcons(stars, star);
}

}  // namespace Pelotrix
