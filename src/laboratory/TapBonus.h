#pragma once

#include <cstdint>

#include "laboratory/Bonus.h"
#include "monetization/RWType.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Animation;
class Button;
class Text;

// The laboratory's tap-income offer: up for 15 s; taken through its rewarded-video button it
// doubles the coins per tap for 60 one-second steps, counting down on its label.
class TapBonus : public Bonus {
public:
    // The automation contract's name of the bonus's button.
    static constexpr const char* kButtonName = "TapBonusButton";

    Ref<Text> textMesh;
    int32_t _activeTimer = 60;  // seconds of doubling
    float _showTimer = 0;
    float _showTimerMax = 15;  // seconds the offer stays up

    // Offered, or the doubling runs: either keeps the egg bonus away.
    bool IsActive() const { return _isActive; }
    bool IsActivated() const { return _isActivated; }

    void Show();
    void Hide();
    void Activate() override;
    void Deactivate() override;
    void UpdateText(int32_t seconds);
    void RWButtonOnOnRWPressed(RWType obj);

protected:
    void Awake() override;  // finds the clip player and the button among its children
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;  // withdraws an offer nobody took

private:
    Routine Countdown();

    bool _isActive = false;
    bool _isActivated = false;
    Ref<Animation> _animation;
    Ref<Button> _button;
    Subscription _rewarded;
};

}  // namespace Pelotrix
