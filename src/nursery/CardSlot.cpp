/*
 * Moves one card into and out of a slot while keeping the picture, the saved slot string and the
 * mahjong level entry in step. Both SetCard overloads store the card and hand it to the picture; a
 * refill sets the resting scale at once, while a new choice leaves scale and position to the FlyIn
 * routine. HideCard empties the slot and passes the card on through an event. Each of these stops
 * a running flight before changing the card, since FlyIn writes to the same picture frame after
 * frame.
 */
#include "nursery/CardSlot.h"

#include <algorithm>

#include "foundation/DataSaver.h"
#include "foundation/Monster.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

void CardSlot::Awake() {
    _button = GetComponent<Button>();
    _slotTransform = GetComponent<RectTransform>();
    if (Pelotrix::CardInSlot* picture = cardInSlot.Get())
        _cardTransform = picture->GetComponent<RectTransform>();
}

void CardSlot::Start() {
    if (Button* button = _button.Get())
        button->onClick.AddListener([this] { HideCard(); });
}

void CardSlot::SetCard(CardPtr card) {
    if (!card)
        return;
    // A flight still running for an earlier card would keep moving the picture.
    StopRoutine(_flight);
    // From here on `card` is empty after the move, so the rest of the method reads `_card`.
    _card = std::move(card);
    if (Pelotrix::CardInSlot* picture = cardInSlot.Get())
        picture->InitCard(_card);
    SetLevelEntry(*_card);
    // A refilled card may land in another slot than the one it was chosen into; the slot's
    // saved string follows it, so a restart restores the selection the slots show. The choice
    // itself is not counted again.
    if (DataSaver* saver = DataSaver::Instance())
        saver->SaveCardToPrefs(_card->Type, _card->Star, cardSlotIndex);
    if (RectTransform* picture = _cardTransform.Get())
        picture->transform().localScale = _prefSize;
}

void CardSlot::SetCard(CardPtr card, const RectTransform& startPosition) {
    if (!card)
        return;
    StopRoutine(_flight);
    OnCardChoosed.Raise();
    _card = std::move(card);
    if (Pelotrix::CardInSlot* picture = cardInSlot.Get())
        picture->InitCard(_card);
    if (DataSaver* saver = DataSaver::Instance())
        saver->SaveCard(_card->Type, _card->Star, cardSlotIndex);
    else
        Debug::LogWarning("No save registry: the card in slot " + std::to_string(cardSlotIndex) +
                          " is not saved");
    _flight = StartRoutine(FlyIn(startPosition.transform().position()));
}

void CardSlot::HideCard() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    // A tap on an empty slot still gives the haptic pulse but raises no event and touches no save
    // data.
    if (!_card)
        return;
    StopRoutine(_flight);
    // The slot is emptied before the event goes out, so a listener that asks IsEmpty or looks for
    // a free slot already finds this one free. The local pointer keeps the card alive for the save
    // call and the event.
    CardPtr card = std::move(_card);
    _card.reset();
    // The save registry identifies the card by a monster record; a card without a shirt counts as
    // Atom there.
    DNAMain::Monster monster(card->Type, card->Shirt ? card->Shirt->Type : DNAType::Atom, card->Star);
    if (DataSaver* saver = DataSaver::Instance())
        saver->RemoveSavedCard(monster, cardSlotIndex);
    OnCardUnchoosed.Raise(card);
    if (Pelotrix::CardInSlot* picture = cardInSlot.Get())
        picture->HideCard();
}

void CardSlot::SetLevelEntry(const Card& card) {
    if (!levelEnvSO)
        return;
    auto& levels = levelEnvSO->LevelTiles();
    // The range test covers a negative index too, which must not reach the size_t cast below.
    if (cardSlotIndex < 0 || cardSlotIndex >= static_cast<int>(levels.size())) {
        Debug::LogWarning("Card slot " + std::to_string(cardSlotIndex) + " has no mahjong level entry");
        return;
    }
    TileSOPtr tile = levelEnvSO->MobTile(card.Type);
    // Without a tile the level entry keeps what it held before.
    if (!tile) {
        Debug::LogWarning("No mahjong tile for " + ToString(card.Type));
        return;
    }
    levels[static_cast<size_t>(cardSlotIndex)].SetTile(std::move(tile), card.Star);
}

Routine CardSlot::FlyIn(Vector3 from) {
    float t = 0;
    for (;;) {
        // Both rectangles are fetched anew after each frame's wait, because either may be gone by
        // then; the flight then just ends.
        RectTransform* picture = _cardTransform.Get();
        RectTransform* slot = _slotTransform.Get();
        if (picture == nullptr || slot == nullptr)
            co_return;
        float k = std::clamp(t, 0.0f, 1.0f);
        // The slot's position is read on each pass, so the picture still lands correctly if the
        // slot moves during the flight.
        picture->transform().SetPosition(Vector3::Lerp(from, slot->transform().position(), k));
        picture->transform().localScale = Vector3::Lerp(Vector3::One(), _prefSize, k);
        // Tested after the picture is placed, so the last step is drawn at k = 1. With frames of
        // 0.3 s, t runs 0, 0.6, 1.2; the last is clamped to 1 and puts the picture exactly on the
        // slot at `_prefSize`.
        if (t >= 1)
            co_return;
        co_await NextFrame{};
        // The factor 2 makes the flight last about half a second.
        t += 2 * Time::deltaTime();
    }
}

}  // namespace Pelotrix
