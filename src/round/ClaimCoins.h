#pragma once

#include <cstdint>
#include <optional>

#include "foundation/SavableValue.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class Button;
class RectTransform;
class Text;
}  // namespace Pelotrix

namespace Pelotrix::UI {

// A claim panel whose button sends a handful of coins flying from one point to another. It
// shows the stored coin total and the coins of the level; it pays nothing itself.
class ClaimCoins : public Component {
public:
    static constexpr const char* kTotalCoinsKey = "Total Coins";

    Ref<Button> nextButton;
    Ref<RectTransform> coinsSpawnPosition;
    Ref<RectTransform> coinsDestination;
    Template coinsPrefab;  // its root carries a UICoin
    int32_t coinsSpawnAmount = 10;
    float coinsCircleRadius = 100;
    Ref<Text> coinsForLevelText;
    Ref<Text> totalCoinsText;

    int32_t CoinsForLevel() const { return _coinsForLevel; }
    void SetCoinsForLevel(int32_t coins) { _coinsForLevel = coins; }
    int32_t TotalCoins() const { return _totalCoins ? _totalCoins->Value() : 0; }

    void AnimateCoins();

protected:
    void Awake() override;
    void Start() override;

private:
    std::optional<Utils::SavableValue<int32_t>> _totalCoins;
    int32_t _coinsForLevel = 0;
};

}  // namespace Pelotrix::UI
