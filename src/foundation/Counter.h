#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class MainCanvas;
class Text;
}  // namespace Pelotrix

namespace Pelotrix::DNAMain {

// The player's coin balance: stored under "coins_", shown on the screen's coin display and
// announced after every change. All earning and spending goes through `instance`.
class Counter : public Component {
public:
    // The store key of the balance.
    static constexpr const char* kCoinsKey = "coins_";
    // The stored balance as the counter writes it before anyone hears of a change, so the
    // stored balance is the balance; 0 when none is stored or it cannot be read.
    static int32_t StoredCoins();

    static inline Event<int32_t> OnCoinsAmountChanged;
    static inline Ref<Counter> instance;  // the most recently created counter
    // The notice under the coin display when the stored balance cannot be read.
    static inline const std::string UnreadableNoticeName = "CoinsUnreadable";
    static inline const std::string UnreadableNoticeText = "Your coin balance could not be read";
    // What the display shows instead of a balance it does not have.
    static inline const std::string UnreadableBalanceText = "?";

    Ref<GameObject> tapToBoost;  // the tap hint, shown in the laboratory while coins are short
    int32_t _coinsMin = 100;

    int32_t Coins() const { return _coinsAmount; }
    // Change the balance, save it, refresh the display and raise OnCoinsAmountChanged, in
    // that order. Neither tests the balance: callers offer a purchase only while it is covered.
    // The balance stops at the limits of the stored 32-bit integer instead of wrapping.
    void Add(int32_t amount);
    void Remove(int32_t amount);

protected:
    // Becomes the instance, binds "coins_" and finds the location screen and the label.
    void Awake() override;
    // Once every component of the scene exists: the first refresh.
    void Start() override;

private:
    void SaveValue();
    void UpdateText();
    void ShowUnreadable();

    Ref<MainCanvas> _mainCanvas;
    int32_t _coinsAmount = 0;
    std::optional<Utils::SavableValue<int32_t>> _coinsAmountSave;
    Ref<Text> _amountText;
};

}  // namespace Pelotrix::DNAMain
