/*
 * Names the library's card views, and each row after its first view's card, in one pass at start.
 * It walks the rows LibraryContent has built by then, so its Start has to run after that one's;
 * views without a card keep their names.
 */
#pragma once

#include <string>

#include "foundation/EnumTraits.h"
#include "nursery/CardCollectionPart.h"
#include "nursery/CardObject.h"
#include "nursery/LibraryContent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

// Gives each card view its scripted name ("Card_OwlTwo") once the rows exist.
class CardViewNames : public Component {
public:
    Ref<LibraryContent> content;

protected:
    void Start() override {
        LibraryContent* list = content.Get();
        if (list == nullptr)
            return;
        for (const Ref<CardCollectionPart>& ref : list->Rows()) {
            CardCollectionPart* row = ref.Get();
            if (row == nullptr)
                continue;
            for (const Ref<CardObject>& view : row->cards) {
                if (view && view->card()) {
                    const Card& card = *view->card();
                    view->gameObject().name =
                        CardObject::kViewPrefix + ToString(card.Type) + ToString(card.Star);
                    // `view` refers to the element inside `cards`, so comparing addresses picks
                    // out the first view; the row is named once, for example "CardRow_Owl".
                    if (&view == &row->cards.front())
                        row->gameObject().name = "CardRow_" + ToString(card.Type);
                }
            }
        }
    }
};

}  // namespace Pelotrix
