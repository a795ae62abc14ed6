#pragma once

#include <cstdint>

#include "mahjong/LevelEnvSO.h"
#include "nursery/Card.h"
#include "nursery/CardInSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

// One of the library's card slots: holds a chosen card, tells the mahjong selection which kind
// and star level its position stands for, and gives the card back when tapped.
class CardSlot : public Component {
public:
    // Raised with the card a slot gives back.
    static inline Event<CardPtr> OnCardUnchoosed;
    // Raised when a card is newly chosen into a slot (not when slots are refilled).
    static inline Event<> OnCardChoosed;

    Ref<Pelotrix::CardInSlot> cardInSlot;
    LevelEnvSOPtr levelEnvSO;
    // The slot's number: its entry in the mahjong selection and in the saved slot strings.
    int32_t cardSlotIndex = 0;

    bool IsEmpty() const { return _card == nullptr; }
    const CardPtr& CardInSlot() const { return _card; }
    Vector3 PrefSize() const { return _prefSize; }
    bool IsFlying() const { return IsRoutineRunning(_flight); }

    // Refill when the library rebuilds its chosen cards: the slot string follows the card, nothing
    // is counted and no event is raised.
    void SetCard(CardPtr card);
    // A new choice: recorded in the save registry, then the picture flies in from the view.
    void SetCard(CardPtr card, const RectTransform& startPosition);
    // A tap on the slot: gives the card back.
    void HideCard();

protected:
    void Awake() override;  // the slot's button and rectangles
    void Start() override;  // binds the tap

private:
    void SetLevelEntry(const Card& card);
    Routine FlyIn(Vector3 from);

    CardPtr _card;
    Ref<Button> _button;
    Ref<RectTransform> _slotTransform;
    Ref<RectTransform> _cardTransform;
    Vector3 _prefSize{0.6f, 0.6f, 0.6f};
    RoutineHandle _flight;
};

}  // namespace Pelotrix
