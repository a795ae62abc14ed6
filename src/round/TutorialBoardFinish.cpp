/*
 * Keeps one saved flag: Due reads it without needing an instance, and an enabled component sets it
 * when the round enters Fight.
 */
#include "round/TutorialBoardFinish.h"

#include <exception>
#include <string>

#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"
#include "round/GameManager.h"

namespace Pelotrix {

bool TutorialBoardFinish::Due() {
    try {
        // An absent flag reads false, so a first run is due.
        return !Utils::SavableValue<bool>(kKey, false, false).Value();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The tutorial board's flag cannot be read, a normal board is dealt: ") +
                        e.what());
        return false;
    }
}

void TutorialBoardFinish::OnEnable() {
    _stateChanged.Connect(Managers::GameManager::OnAfterStateChanged, [](Managers::GameState state) {
        if (state != Managers::GameState::Fight)
            return;
        try {
            // A failure is logged here, so it does not escape into the code raising the event.
            Utils::SavableValue<bool>(kKey, false, false).SetValue(true);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("TutorialBoardFinish: ") + e.what());
        }
    });
}

void TutorialBoardFinish::OnDisable() {
    _stateChanged.Reset();
}

}  // namespace Pelotrix
