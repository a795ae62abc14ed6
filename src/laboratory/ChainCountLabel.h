/*
 * Recounts the chain's filled slots on each LateUpdate and rewrites the text only when a number
 * has changed.
 */
#pragma once

#include <string>

#include "laboratory/DNAChain.h"
#include "laboratory/Position.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Pelotrix {

// How many strands the chain holds of how many it takes, as "7 / 10".
class ChainCountLabel : public Component {
public:
    Ref<DNAChain> chain;
    Ref<Text> label;

protected:
    void LateUpdate() override {
        const DNAChain* target = chain.Get();
        Text* text = label.Get();
        if (target == nullptr || text == nullptr)
            return;
        int filled = 0;
        // A slot whose object is gone is not counted as filled but still belongs to the total.
        for (const Ref<Position>& slot : target->Positions())
            if (const Position* position = slot.Get(); position != nullptr && position->IsFilled())
                ++filled;
        const int total = static_cast<int>(target->Positions().size());
        if (filled == _filled && total == _total)
            return;
        _filled = filled;
        _total = total;
        text->text = std::to_string(filled) + " / " + std::to_string(total);
    }

private:
    // No real count is -1, so the first pass with both references set always writes, even for "0 /
    // 0".
    int _filled = -1;
    int _total = -1;
};

}  // namespace Pelotrix
