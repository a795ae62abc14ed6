/*
 * Opens and closes a panel by switching its canvas group, while the object itself stays active.
 * Awake takes the group and closes the panel, and Start then ties the gear, the close button and
 * the backdrop to the handlers.
 */
#include "shell/SettingsPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix {

namespace {
void SetGroup(CanvasGroup* group, bool shown) {
    if (group != nullptr)
        group->SetShown(shown);
}
}  // namespace

void SettingsPanel::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    SetGroup(_canvasGroup.Get(), false);
}

void SettingsPanel::Start() {
    // The gear lies outside the panel, so its listener looks the panel up at each click and does
    // nothing once it is gone.
    Ref<SettingsPanel> self(this);
    auto bind = [&](const Ref<Button>& button, void (SettingsPanel::*handler)()) {
        if (Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (SettingsPanel* panel = self.Get())
                    (panel->*handler)();
            });
    };
    bind(openButton, &SettingsPanel::OpenPanel);
    bind(closeButton, &SettingsPanel::ClosePanel);
    bind(panelButton, &SettingsPanel::ClosePanel);
}

void SettingsPanel::OpenPanel() {
    SetGroup(_canvasGroup.Get(), true);
}

void SettingsPanel::ClosePanel() {
    SetGroup(_canvasGroup.Get(), false);
}

bool SettingsPanel::IsOpen() const {
    const CanvasGroup* group = _canvasGroup.Get();
    // Reads the state from the group itself, so there is no separate flag to keep in step; without
    // a group the panel counts as closed.
    return group != nullptr && group->blocksRaycasts;
}

}  // namespace Pelotrix
