#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Catalogue.h"
#include "foundation/SavableValue.h"

namespace Pelotrix {

// Keeps the strands of an unfinished chain in the store: strand i is the kind's name under
// "DNA_<i>", and "amountFilled" counts them. The creator mirrors its strand list here at every
// change, so the store holds the chain as it is at any moment, a killed game included.
class DNASaver {
public:
    static constexpr const char* kAmountFilledKey = "amountFilled";
    static constexpr const char* kStrandKeyPrefix = "DNA_";
    // The key of strand `index`.
    static std::string StrandKey(int32_t index) { return kStrandKeyPrefix + std::to_string(index); }

    int32_t Amount = 0;  // strands stored when this visit began

    // Takes the stored count into Amount; the stored strands stay until Clear.
    void Init();
    // Stores one more strand after those already stored.
    void SaveDNA(DNAType type);
    // The number of strands in the store now.
    int32_t Stored() const;
    // The strand stored at `count`; an unknown or missing name reads as Atom.
    DNAType GetSavedDNA(int32_t count) const;
    static DNAType GetTypeFromString(const std::string& typeString);
    // Forgets every stored strand: the count first, so a kill in between leaves only unread
    // names behind.
    void Clear();

private:
    std::optional<Utils::SavableValue<int32_t>> _amountFilled;
};

}  // namespace Pelotrix
