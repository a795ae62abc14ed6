/*
 * Fills the menu from the store and keeps the vibration flag, its stored copy and the icon's
 * colour in step on each switch.
 */
#include "round/MainMenuUI.h"

#include <string>

#include "platform/store/Prefs.h"
#include "round/GameManager.h"
#include "round/VictoryScreen.h"

namespace Pelotrix::UI {

void MainMenuUI::Awake() {
    _vibrationActive = Prefs::Get().GetInt(kVibrationKey, 1);
}

void MainMenuUI::Start() {
    if (Button* play = playButton.Get()) {
        play->onClick.AddListener([] {
            // Looked up at the click, not at Start; without a manager the click does nothing.
            if (Managers::GameManager* manager = Managers::GameManager::Instance())
                manager->ChangeState(Managers::GameState::Game);
        });
        if (Button* vibration = vibrationButton.Get())
            vibration->onClick.AddListener([this] { SwitchVibration(); });
    }
    if (Text* coins = coinsText.Get())
        coins->text = std::to_string(Prefs::Get().GetInt(VictoryScreen::kCoinsKey, 0));
    ColorIcon();
}

void MainMenuUI::SwitchVibration() {
    // Any nonzero value turns to 0, so from the first click on the flag is 0 or 1.
    _vibrationActive = _vibrationActive == 0 ? 1 : 0;
    Prefs::Get().SetInt(kVibrationKey, _vibrationActive);
    ColorIcon();
}

void MainMenuUI::ColorIcon() {
    if (UiImage* icon = vibrationIcon.Get())
        icon->color = _vibrationActive == 1 ? kIconOn : kIconOff;
}

}  // namespace Pelotrix::UI
