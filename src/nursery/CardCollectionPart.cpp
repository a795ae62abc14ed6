/*
 * Fills one library row and passes row-wide state to its card views. Init hands each view its star
 * level, and the views call SetChosen, SetUnchosen and HaveUnlockedCard back on the row, some of
 * them while Init is still running.
 */
#include "nursery/CardCollectionPart.h"

#include "nursery/CardObject.h"
#include "nursery/CardPictures.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

void CardCollectionPart::Init(const CardSOPtr& cardSo) {
    if (!cardSo)
        return;
    if (cardSo->Shirt)
        ShowSprite(backGround.Get(), cardSo->Shirt->Background);
    // Must come before the views are filled, because InitCard builds its save keys from the card's
    // kind.
    cardSo->SetType();
    DNAType type = cardSo->Shirt ? cardSo->Shirt->Type : DNAType::Atom;
    const CardPtr levels[] = {cardSo->OneStar, cardSo->TwoStars, cardSo->ThreeStars};
    for (size_t i = 0; i < cards.size() && i < 3; ++i) {
        if (CardObject* view = cards[i].Get())
            view->InitCard(levels[i], cardSo->Stats, type);
    }
}

void CardCollectionPart::SetChosen() {
    for (const Ref<CardObject>& ref : cards) {
        if (CardObject* view = ref.Get(); view != nullptr && view->chosenObject)
            view->chosenObject->SetActive(true);
    }
}

void CardCollectionPart::SetUnchosen() {
    for (const Ref<CardObject>& ref : cards) {
        if (CardObject* view = ref.Get(); view != nullptr && view->chosenObject)
            view->chosenObject->SetActive(false);
    }
}

void CardCollectionPart::HaveUnlockedCard() {
    // The latest caller ends up first: if row A unlocks and then row B, B stands before A.
    transform().SetAsFirstSibling();
}

}  // namespace Pelotrix
