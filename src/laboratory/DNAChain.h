#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"

namespace Pelotrix {

class Position;

// The laboratory's helix of rungs. Bought strands fill its slots in build order; taking the
// last free slot completes the chain, which counts under "chainCount" and makes the next
// visit's chain longer.
class DNAChain : public Component {
public:
    static constexpr const char* kChainCountKey = "chainCount";

    static inline Event<> OnDNAFull;

    Template dnaPart;  // one rung, carrying its Position slots
    int32_t count = 0;
    float angle = 0;    // degrees about the vertical axis from one rung to the next
    float offsetY = 0;  // height from one rung to the next

    // Rung counts; the builder may override them before the chain object is created.
    int32_t _tutorLenght = 5;
    int32_t _lenghtAfterTutor = 18;
    int32_t _maxLevelStableChain = 5;
    int32_t _increaseAmountPerLevel = 5;
    int32_t _maxAmount = 43;

    // Places one strand into the first free slot and gives it and the slot's bar the kind's
    // material. Taking the last slot declares the chain full in the same call.
    void SpawnDNA(const Template& dnaOfType, const Material& dnaMaterial);
    // The first free slot; when none is left the chain is declared full and this is null.
    Position* GetFreePosition();

    // Rungs of a chain built after `completedChains` completed chains.
    int32_t LengthFor(int32_t completedChains) const;
    const std::vector<Ref<Position>>& Positions() const { return _positions; }
    int32_t ChainCount() const { return _chainCount ? _chainCount->Value() : 0; }

protected:
    // Reads "chainCount" and builds this visit's rungs before any strand is placed.
    void Awake() override;

private:
    void BuildChain();

    std::vector<Ref<Position>> _positions;
    std::optional<Utils::SavableValue<int32_t>> _chainCount;
    bool _isFull = false;
};

}  // namespace Pelotrix
