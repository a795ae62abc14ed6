/*
 * Keeps strands in the store as kind names under numbered keys, with a separate count telling how
 * many there are. A save appends at the index the count gives, while reading goes by index and
 * leaves the count alone. Amount is a copy taken once in Init; later saves and clears move only
 * the count behind Stored.
 */
#include "laboratory/DNASaver.h"

#include "foundation/EnumTraits.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

void DNASaver::Init() {
    _amountFilled.emplace(kAmountFilledKey, 0, false, Utils::kDefaultWhenUnreadable);
    Amount = _amountFilled->Value();
}

void DNASaver::SaveDNA(DNAType type) {
    if (!_amountFilled)
        _amountFilled.emplace(kAmountFilledKey, 0, false, Utils::kDefaultWhenUnreadable);
    int32_t index = _amountFilled->Value();
    // The name is written before the count rises: with 2 strands stored, DNA_2 is set first and
    // then the count becomes 3.
    Prefs::Get().SetString(StrandKey(index), ToString(type));
    _amountFilled->SetValue(index + 1);
}

int32_t DNASaver::Stored() const {
    return _amountFilled ? _amountFilled->Value() : 0;
}

DNAType DNASaver::GetSavedDNA(int32_t count) const {
    std::string entry = StrandKey(count);
    std::string text = Prefs::Get().GetString(entry);
    if (auto type = TryParse<DNAType>(text))
        return *type;
    Debug::LogWarning("stored value of key \"" + entry + "\" is \"" + text + "\", no DNA kind; read as Atom");
    return DNAType::Atom;
}

DNAType DNASaver::GetTypeFromString(const std::string& typeString) {
    if (auto type = TryParse<DNAType>(typeString))
        return *type;
    Debug::Log("Has no value for: " + typeString);
    return DNAType::Atom;
}

void DNASaver::Clear() {
    if (!_amountFilled)
        _amountFilled.emplace(kAmountFilledKey, 0, false, Utils::kDefaultWhenUnreadable);
    // Taken before the reset, because the loop below needs the old count as its bound.
    int32_t stored = _amountFilled->Value();
    _amountFilled->SetValue(0);
    // Strands are stored from index 0 on without gaps; a damaged count ends at the first gap.
    KeyValueStore& store = Prefs::Get();
    for (int32_t i = 0; i < stored && store.HasKey(StrandKey(i)); ++i)
        store.DeleteKey(StrandKey(i));
}

}  // namespace Pelotrix
