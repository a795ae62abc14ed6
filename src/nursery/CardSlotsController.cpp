/*
 * Gives the library one access point to the slots gathered from its children. Awake fills the list
 * and publishes the static instance, so queries before it find no slots. Lookups walk the list in
 * order and pass over slots that no longer exist, and both SetCardToSlot forms leave the work to
 * the slot that EmptySlot picks.
 */
#include "nursery/CardSlotsController.h"

namespace Pelotrix {

void CardSlotsController::Awake() {
    _instance = this;
    // Cleared first so that a repeated Awake does not list a slot twice.
    _cardSlots.clear();
    for (CardSlot* slot : GetComponentsInChildren<CardSlot>(true))
        _cardSlots.emplace_back(slot);
}

void CardSlotsController::OnDestroy() {
    // Another controller may have taken over the instance since; only the current holder clears
    // it.
    if (_instance.Get() == this)
        _instance.Reset();
}

bool CardSlotsController::IsTypeChosed(MobType type) const {
    for (const Ref<CardSlot>& ref : _cardSlots) {
        CardSlot* slot = ref.Get();
        // IsEmpty comes before the type test because an empty slot has no card to dereference.
        if (slot != nullptr && !slot->IsEmpty() && slot->CardInSlot()->Type == type)
            return true;
    }
    return false;
}

bool CardSlotsController::HaveEmptySlot() const {
    return EmptySlot() != nullptr;
}

CardSlot* CardSlotsController::EmptySlot() const {
    for (const Ref<CardSlot>& ref : _cardSlots) {
        CardSlot* slot = ref.Get();
        if (slot != nullptr && slot->IsEmpty())
            return slot;
    }
    return nullptr;
}

void CardSlotsController::SetCardToSlot(const CardPtr& card) {
    if (CardSlot* slot = EmptySlot())
        slot->SetCard(card);
}

void CardSlotsController::SetCardToSlot(const CardPtr& card, const RectTransform& rectTransform) {
    if (CardSlot* slot = EmptySlot())
        slot->SetCard(card, rectTransform);
}

}  // namespace Pelotrix
