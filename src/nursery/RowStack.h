#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Pelotrix {

// Stacks the rows of the list top-down in sibling order and sizes the list to them; rows that
// move to the top (an unlocked card) are laid out again.
class RowStack : public Component {
public:
    float spacing = 24;
    float padding = 12;

protected:
    void LateUpdate() override {
        const std::vector<Transform*>& children = transform().children();
        if (children == _order)
            return;
        _order = children;
        float y = padding;
        for (Transform* child : _order) {
            auto* row = child->GetComponent<RectTransform>();
            if (row == nullptr || !child->gameObject().activeSelf())
                continue;
            row->anchoredPosition = {0, y};
            y += row->sizeDelta.y + spacing;
        }
        if (auto* content = GetComponent<RectTransform>())
            content->sizeDelta.y = y + padding;
    }

private:
    std::vector<Transform*> _order;
};

}  // namespace Pelotrix
