#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "nursery/Card.h"
#include "nursery/CardSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

// The row of card slots. The library's card views put cards into the first empty slot
// through it.
class CardSlotsController : public Component {
public:
    static CardSlotsController* Instance() { return _instance.Get(); }

    bool IsTypeChosed(MobType type) const;
    bool HaveEmptySlot() const;
    // The first slot in hierarchy order that holds no card, or null.
    CardSlot* EmptySlot() const;
    // Refill at start; nothing happens when every slot is taken.
    void SetCardToSlot(const CardPtr& card);
    // A new choice flying in from `rectTransform`; nothing happens when every slot is taken.
    void SetCardToSlot(const CardPtr& card, const RectTransform& rectTransform);

    const std::vector<Ref<CardSlot>>& Slots() const { return _cardSlots; }

protected:
    // Becomes the instance and gathers the slots among its children, in hierarchy order.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<CardSlotsController> _instance;
    std::vector<Ref<CardSlot>> _cardSlots;
};

}  // namespace Pelotrix
