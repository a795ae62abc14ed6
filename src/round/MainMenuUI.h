#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix::UI {

// The generic main menu: the play button starts the round; the optional vibration button
// switches the store's "ZRVibrationsActive" flag, which only colours this menu's icon (the
// haptics read "vibration"). The coin text shows the store's "Coins" integer.
class MainMenuUI : public Component {
public:
    static constexpr const char* kVibrationKey = "ZRVibrationsActive";
    static constexpr Color kIconOn = Color(1, 1, 1, 1);
    static constexpr Color kIconOff = Color(0.4f, 0.4f, 0.4f, 1);

    Ref<Button> playButton;
    Ref<Button> vibrationButton;
    Ref<UiImage> vibrationIcon;
    Ref<Text> coinsText;

    bool VibrationActive() const { return _vibrationActive == 1; }

protected:
    void Awake() override;
    // Wires the buttons (neither without a play button), shows the coins, colours the icon.
    void Start() override;

private:
    void SwitchVibration();
    void ColorIcon();

    int32_t _vibrationActive = 1;
};

}  // namespace Pelotrix::UI
