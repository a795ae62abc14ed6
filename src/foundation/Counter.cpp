#include "foundation/Counter.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/MainCanvas.h"

namespace Pelotrix::DNAMain {

namespace {
// The balance stops at the limits of the stored 32-bit integer: a balance that wrapped would
// turn the richest player's coins negative.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

int32_t Counter::StoredCoins() {
    KeyValueStore& store = Prefs::Get();
    std::string text = store.HasKey(kCoinsKey) ? store.GetString(kCoinsKey, "") : "";
    if (text.empty())
        return 0;
    try {
        return Utils::DecodeStored<int32_t>(text, kCoinsKey);
    } catch (const std::exception&) {
        // The counter itself refuses an unreadable balance (and says so on screen).
        return 0;
    }
}

void Counter::Awake() {
    instance = this;
    _mainCanvas = Object::FindObjectOfType<MainCanvas>(true);
    _amountText = GetComponentInChildren<Text>(true);
    try {
        _coinsAmountSave.emplace(kCoinsKey, 0, false);
    } catch (const std::exception& e) {
        // The stored balance stays as it is: nothing is earned, spent or written
        // this visit rather than replacing the player's coins with a fresh balance.
        Debug::LogError(std::string("Counter: ") + e.what());
        ShowUnreadable();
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
    _coinsAmount = Saturated(int64_t{_coinsAmount} + amount);
    SaveValue();
    UpdateText();
}

void Counter::Remove(int32_t amount) {
    if (!_coinsAmountSave)
        return;
    _coinsAmount = Saturated(int64_t{_coinsAmount} - amount);
    SaveValue();
    UpdateText();
}

// The player is told, under the coin display, that the balance is unknown rather than shown a
// balance of 0 that nothing can change.
void Counter::ShowUnreadable() {
    if (Text* label = _amountText.Get())
        label->text = UnreadableBalanceText;
    GameObject& object = Scene::Current().CreateObject(UnreadableNoticeName, &transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 8};
    rect.sizeDelta = {640, 56};
    Text& notice = object.AddComponent<Text>();
    notice.text = UnreadableNoticeText;
    notice.fontSize = 36;
    notice.alignment = TextAlignment::MiddleCenter;
    notice.raycastTarget = false;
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
