/*
 * Shows and hides an invitation through its canvas group and leads on to the library scene. Awake
 * takes the group, Start ties the buttons to the handlers, and both ways out give a soft haptic
 * first. Awake leaves the group as the scene was built, neither shown nor hidden.
 */
#include "shell/LibraryPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

namespace {
// Has to stay equal to SceneController::LibraryIndex, the same build index.
constexpr int kLibraryScene = 5;

void SetGroup(CanvasGroup* group, bool shown) {
    if (group != nullptr)
        group->SetShown(shown);
}
}  // namespace

void LibraryPopup::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void LibraryPopup::Start() {
    // Listeners hold this handle instead of the bare pointer, so a click that comes after the
    // popup is gone does nothing.
    Ref<LibraryPopup> self(this);
    auto bind = [&](const Ref<Button>& button, void (LibraryPopup::*handler)()) {
        if (Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (LibraryPopup* popup = self.Get())
                    (popup->*handler)();
            });
    };
    bind(closeButton, &LibraryPopup::ClosePopup);
    bind(panelButton, &LibraryPopup::ClosePopup);
    bind(buyFixButton, &LibraryPopup::MoveToLibrary);
}

void LibraryPopup::OpenPopup() {
    SetGroup(_canvasGroup.Get(), true);
}

void LibraryPopup::ClosePopup() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    SetGroup(_canvasGroup.Get(), false);
}

void LibraryPopup::MoveToLibrary() {
    VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    SceneManager::LoadScene(kLibraryScene);
}

}  // namespace Pelotrix
