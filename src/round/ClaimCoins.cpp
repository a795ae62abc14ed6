/*
 * Shows two coin amounts once at the start and spawns flying coins when the button is pressed.
 * Awake opens the stored total before Start reads it for the text. The button's listener then
 * calls AnimateCoins, which gives each new coin two destinations and sets it moving.
 */
#include "round/ClaimCoins.h"

#include <string>

#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/UICoin.h"

namespace Pelotrix::UI {

void ClaimCoins::Awake() {
    _totalCoins.emplace(kTotalCoinsKey, 0, false, Utils::kDefaultWhenUnreadable);
}

void ClaimCoins::Start() {
    if (Text* text = totalCoinsText.Get())
        text->text = std::to_string(TotalCoins());
    if (Text* text = coinsForLevelText.Get())
        text->text = std::to_string(_coinsForLevel);
    // The listener keeps a Ref and looks the panel up at each press, so a press that finds no
    // panel does nothing.
    Ref<ClaimCoins> self(this);
    if (Button* button = nextButton.Get()) {
        button->onClick.AddListener([self] {
            if (ClaimCoins* panel = self.Get())
                panel->AnimateCoins();
        });
    }
}

void ClaimCoins::AnimateCoins() {
    RectTransform* from = coinsSpawnPosition.Get();
    RectTransform* to = coinsDestination.Get();
    if (from == nullptr || to == nullptr || !coinsPrefab)
        return;
    Vector3 start = from->transform().position();
    Vector3 end = to->transform().position();
    for (int32_t i = 0; i < coinsSpawnAmount; ++i) {
        GameObject& object = Object::Instantiate(coinsPrefab, start, Quaternion::Identity(), &transform());
        UICoin* coin = object.GetComponent<UICoin>();
        if (coin == nullptr)
            continue;
        Vector2 scatter = Random::InsideUnitCircle() * coinsCircleRadius;
        // From a start of (200, 300), a scatter of (-40, 30) makes the first destination (160,
        // 330).
        coin->AddDestination(Vector2(start.x + scatter.x, start.y + scatter.y));
        coin->AddDestination(Vector2(end.x, end.y));
        coin->ShouldAnimate = true;
    }
}

}  // namespace Pelotrix::UI
