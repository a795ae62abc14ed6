#pragma once

#include <vector>

#include "foundation/Catalogue.h"
#include "nursery/Card.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {

// The card picture inside a slot: the monster, the card face and the star icons.
class CardInSlot : public Component {
public:
    std::vector<Ref<GameObject>> stars;  // at least three, one-star icon first
    Ref<UiImage> monster;
    Ref<UiImage> main;

    // Fully opaque, showing this card.
    void InitCard(const CardPtr& card);
    // Fully transparent.
    void HideCard();
    // ArgumentOutOfRangeException("stars") above Three.
    void SetStars(Stars star);

protected:
    void Awake() override;  // takes the group of its own object

private:
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Pelotrix
