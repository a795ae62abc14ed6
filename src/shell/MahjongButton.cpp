/*
 * Raises the event for clicks on a disabled button; if no button was found, that counts as
 * disabled too.
 */
#include "shell/MahjongButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Pelotrix {

void MahjongButton::Awake() {
    _button = GetComponent<Button>();
}

void MahjongButton::OnPointerClick(const PointerEventData&) {
    Button* button = _button.Get();
    if (button != nullptr && button->interactable)
        return;
    OnMahjongPressed.Raise();
}

}  // namespace Pelotrix
