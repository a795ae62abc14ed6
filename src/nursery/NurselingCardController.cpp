/*
 * Runs the card popup. FindCard picks the card that fits a monster's kind and stars, hands it to
 * the child CardObject and plays the opening animation; the close button plays the closing one.
 * Awake must have run before FindCard, as it finds the view and the animation player. If either is
 * absent, its step is skipped.
 */
#include "nursery/NurselingCardController.h"

#include "foundation/Exceptions.h"
#include "nursery/CardObject.h"

namespace Pelotrix {

void NurselingCardController::Awake() {
    _cardObject = GetComponentInChildren<CardObject>(true);
    _canvasGroup = GetComponent<CanvasGroup>();
    _animation = GetComponent<Animation>();
}

void NurselingCardController::Start() {
    if (Button* close = button.Get())
        close->onClick.AddListener([this] { CloseCard(); });
}

void NurselingCardController::FindCard(const DNAMain::Monster& monster) {
    CardObject* view = _cardObject.Get();
    for (const CardSOPtr& cardSo : cardSoList) {
        if (!cardSo || cardSo->Type != monster.Type())
            continue;
        cardSo->SetType();
        // An asset without a shirt is shown as Atom.
        DNAType type = cardSo->Shirt ? cardSo->Shirt->Type : DNAType::Atom;
        CardPtr card;
        switch (monster.Star()) {
            case Stars::One:
                card = cardSo->OneStar;
                break;
            case Stars::Two:
                card = cardSo->TwoStars;
                break;
            case Stars::Three:
                card = cardSo->ThreeStars;
                break;
            case Stars::None:
                // This continues the loop over the assets, not the switch, so the view is left
                // alone for a monster with no star level.
                continue;
            default:
                // Leaves before ShowCard, so no popup opens for an invalid star.
                throw ArgumentOutOfRangeException("stars");
        }
        // The loop does not stop at a match: with two assets of one kind the view is initialised
        // twice, the later asset last.
        if (view != nullptr)
            view->InitNurselingCard(card, cardSo->Stats, type);
    }
    ShowCard();
}

void NurselingCardController::ShowCard() {
    if (Animation* animation = _animation.Get())
        animation->Play("CardAppear");
}

void NurselingCardController::CloseCard() {
    if (Animation* animation = _animation.Get())
        animation->Play("CardClose");
}

}  // namespace Pelotrix
