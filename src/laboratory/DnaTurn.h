#pragma once

#include <cstdint>

#include "foundation/EnumTraits.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNACalculator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// Which strand the first-run hint offers next. While fixed first eggs remain, a chain of
// Atom strands makes one of them, a new kind each time, so Atom is offered; the first strand
// of all may be another kind (the DNA stage points at what the first coins can pay for), and
// four Atom strands out of the first chain's five still make a first egg. After that the
// kinds take turns, so that the chains are mixed.
class DnaTurn : public Component {
public:
    DNAType Next() const {
        if (_firstEggsJudged < DNACalculator::kFirstEggsCount)
            return DNAType::Atom;
        return static_cast<DNAType>((_last + 1) % EnumCount<DNAType>());
    }

protected:
    void OnEnable() override {
        _firstEggsJudged = DNACalculator::FirstEggsJudged();
        _bought.Connect(DNAButton::OnDNABought, [this](DNAType type) {
            _last = static_cast<int>(type);
            _firstEggsJudged = DNACalculator::FirstEggsJudged();
        });
    }
    void OnDisable() override { _bought.Reset(); }

private:
    int _last = -1;
    int32_t _firstEggsJudged = 0;
    Subscription _bought;
};

}  // namespace Pelotrix
