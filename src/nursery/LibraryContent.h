#pragma once

#include <vector>

#include "nursery/CardSO.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Pelotrix {

class CardCollectionPart;

// The library's list: one row per card asset, built in catalogue order when the screen starts.
class LibraryContent : public Component {
public:
    // The automation contract's name of the scrolling card list.
    static constexpr const char* kListName = "CardList";

    std::vector<CardSOPtr> cards;
    Template cardCollectionPrefab;  // its root carries a CardCollectionPart
    Ref<Transform> parent;

    void Init();

    // The rows built, in catalogue order (not in their current sibling order).
    const std::vector<Ref<CardCollectionPart>>& Rows() const { return _rows; }

protected:
    void Start() override;  // builds the rows

private:
    std::vector<Ref<CardCollectionPart>> _rows;
};

}  // namespace Pelotrix
