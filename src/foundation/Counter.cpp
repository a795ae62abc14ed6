#include "foundation/Counter.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/MainCanvas.h"

namespace Pelotrix::DNAMain {

namespace {
// The balance wraps like the stored 32-bit integer instead of overflowing into
// undefined behaviour; there is no bound in either direction.
int32_t Wrapped(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
}  // namespace

void Counter::Awake() {
    instance = this;
    _mainCanvas = Object::FindObjectOfType<MainCanvas>(true);
    _amountText = GetComponentInChildren<Text>(true);
    try {
        _coinsAmountSave.emplace("coins_", 0, false);
    } catch (const std::exception& e) {
        // The stored balance stays as it is: nothing is earned, spent or written
        // this visit rather than replacing the player's coins with a fresh balance.
        Debug::LogError(std::string("Counter: ") + e.what());
        return;
    }
    _coinsAmount = _coinsAmountSave->Value();
}

void Counter::Start() {
    if (_coinsAmountSave)
        UpdateText();
}

void Counter::Add(int32_t amount) {
    if (!_coinsAmountSave)
        return;
    _coinsAmount = Wrapped(int64_t{_coinsAmount} + amount);
    SaveValue();
    UpdateText();
}

void Counter::Remove(int32_t amount) {
    if (!_coinsAmountSave)
        return;
    _coinsAmount = Wrapped(int64_t{_coinsAmount} - amount);
    SaveValue();
    UpdateText();
}

void Counter::SaveValue() {
    _coinsAmountSave->SetValue(_coinsAmount);
}

void Counter::UpdateText() {
    MainCanvas* canvas = _mainCanvas.Get();
    if (canvas != nullptr && canvas->Location() == Location::Laboratory) {
        if (GameObject* hint = tapToBoost.Get())
            hint->SetActive(_coinsAmount < _coinsMin);
    }
    if (Text* label = _amountText.Get())
        label->text = std::to_string(_coinsAmount);
    OnCoinsAmountChanged.Raise(_coinsAmount);
}

}  // namespace Pelotrix::DNAMain
