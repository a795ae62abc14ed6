/*
 * Wires each navigation button to load its build index, and locks the button of the scene already
 * on screen. The mahjong and library buttons are then set from the save registry, at start and
 * again on each card amount change while the component is enabled. Both checks step aside in their
 * own location, since they would otherwise unlock the current button.
 */
#include "shell/SceneController.h"

#include "foundation/DataSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

void SceneController::OnEnable() {
    _mahjongCardsChanged.Connect(DataSaver::OnCardAmountChanged, [this] { ChangeMahjongState(); });
    _libraryCardsChanged.Connect(DataSaver::OnCardAmountChanged, [this] { ChangeLibraryState(); });
}

void SceneController::OnDisable() {
    _mahjongCardsChanged.Reset();
    _libraryCardsChanged.Reset();
}

void SceneController::Start() {
    Ref<SceneController> self(this);
    // Relies on the five build indices running from 1 to 5 without a gap; an index outside that
    // range gets no click handler.
    for (int index = LaboratoryIndex; index <= LibraryIndex; ++index) {
        if (Button* button = ButtonOf(index))
            button->onClick.AddListener([self, index] {
                // Looked up at click time, so a click that outlives the controller does nothing.
                if (SceneController* controller = self.Get())
                    controller->LoadScene(index);
            });
    }

    int current = SceneManager::GetActiveSceneBuildIndex();
    if (Button* own = ButtonOf(current)) {
        if (auto* image = own->GetComponent<UiImage>())
            image->texture = active;
        own->interactable = false;
    }
    // In mahjong (4) just the library button is evaluated here, in the library (5) just the
    // mahjong one, elsewhere both.
    if (current != MahjongIndex)
        ChangeMahjongState();
    if (current != LibraryIndex)
        ChangeLibraryState();

    if (showInterstitial)
        showInterstitial();
}

void SceneController::LoadScene(int sceneIndex) {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    SceneManager::LoadScene(sceneIndex);
}

void SceneController::ChangeMahjongState() {
    if (SceneManager::GetActiveSceneBuildIndex() == MahjongIndex)
        return;
    // Without the save registry nothing is known to be chosen: the button stays closed.
    DataSaver* registry = DataSaver::Instance();
    if (Button* button = mahjongButton.Get())
        button->interactable = registry != nullptr && registry->CanPlayMahjong();
}

void SceneController::ChangeLibraryState() {
    if (SceneManager::GetActiveSceneBuildIndex() == LibraryIndex)
        return;
    DataSaver* registry = DataSaver::Instance();
    if (Button* button = libraryButton.Get())
        button->interactable = registry != nullptr && registry->LibraryAvailable();
}

// Null stands both for an index without a button, such as 0, and for a button reference that is
// not set, so callers need a single check.
Button* SceneController::ButtonOf(int sceneIndex) const {
    switch (sceneIndex) {
        case LaboratoryIndex:
            return laboratoryButton.Get();
        case IncubatorIndex:
            return incubatorButton.Get();
        case NurseryIndex:
            return nurseryButton.Get();
        case MahjongIndex:
            return mahjongButton.Get();
        case LibraryIndex:
            return libraryButton.Get();
        default:
            return nullptr;
    }
}

}  // namespace Pelotrix
