#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Catalogue.h"
#include "foundation/SavableValue.h"

namespace Pelotrix {

// Stores the strands of an unfinished chain while the laboratory is closed: strand i is the
// kind's name under "DNA_<i>", and "amountFilled" counts them. The count reads 0 while the
// laboratory is open, so a visit that ends without saving leaves nothing to restore twice.
class DNASaver {
public:
    int32_t Amount = 0;  // strands stored when this visit began
    std::string key = "DNA_";

    // Takes the stored count into Amount and sets "amountFilled" back to 0.
    void Init();
    // Stores one more strand after those already stored.
    void SaveDNA(DNAType type);
    // The strand stored at `count`; an unknown or missing name reads as Atom.
    DNAType GetSavedDNA(int32_t count) const;
    static DNAType GetTypeFromString(const std::string& typeString);
    // Forgets every stored strand.
    void Clear();

private:
    std::optional<Utils::SavableValue<int32_t>> _amountFilled;
};

}  // namespace Pelotrix
