#include "laboratory/DNASaver.h"

#include "foundation/EnumTraits.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace Pelotrix {

void DNASaver::Init() {
    _amountFilled.emplace("amountFilled", 0, false, Utils::kDefaultWhenUnreadable);
    Amount = _amountFilled->Value();
    _amountFilled->SetValue(0);
}

void DNASaver::SaveDNA(DNAType type) {
    if (!_amountFilled)
        _amountFilled.emplace("amountFilled", 0, false, Utils::kDefaultWhenUnreadable);
    int32_t index = _amountFilled->Value();
    Prefs::Get().SetString(key + std::to_string(index), ToString(type));
    _amountFilled->SetValue(index + 1);
}

DNAType DNASaver::GetSavedDNA(int32_t count) const {
    std::string entry = key + std::to_string(count);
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
        _amountFilled.emplace("amountFilled", 0, false, Utils::kDefaultWhenUnreadable);
    _amountFilled->SetValue(0);
}

}  // namespace Pelotrix
