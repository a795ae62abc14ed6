#pragma once

#include <vector>

#include "nursery/CardSO.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

class CardObject;

// One library row: the three cards of one monster kind on its DNA kind's background.
class CardCollectionPart : public Component {
public:
    Ref<UiImage> backGround;
    std::vector<Ref<CardObject>> cards;  // three, one-star card first

    void Init(const CardSOPtr& cardSo);
    // Shows the chosen overlay on all three cards of the row.
    void SetChosen();
    void SetUnchosen();
    // Moves the row to the first place among its siblings.
    void HaveUnlockedCard();
};

}  // namespace Pelotrix
