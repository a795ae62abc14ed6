/*
 * Keeps the vibration toggle's look in step with its stored setting. Awake seeds the setting,
 * Start shows it and binds the click, and each click runs SwitchVibro, which reads the store anew
 * instead of keeping a copy.
 */
#include "shell/VibrationButton.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {

namespace {
void SetShown(const Ref<Transform>& look, bool shown) {
    if (Transform* target = look.Get())
        target->gameObject().SetActive(shown);
}
}  // namespace

void VibrationButton::Awake() {
    _button = GetComponent<Button>();
    KeyValueStore& store = Prefs::Get();
    if (!store.HasKey(VibrationManager::kVibrationKey))
        store.SetInt(VibrationManager::kVibrationKey, 1);
}

void VibrationButton::Start() {
    bool isOn = Prefs::Get().GetInt(VibrationManager::kVibrationKey, 0) != 0;
    SetShown(isOn ? on : off, true);
    if (Button* button = _button.Get()) {
        // The listener holds a Ref and looks it up on each click, so a click that finds no
        // component does nothing.
        Ref<VibrationButton> self(this);
        button->onClick.AddListener([self] {
            if (VibrationButton* toggle = self.Get())
                toggle->SwitchVibro();
        });
    }
}

void VibrationButton::SwitchVibro() {
    KeyValueStore& store = Prefs::Get();
    if (store.GetInt(VibrationManager::kVibrationKey, 0) != 0) {
        SetShown(off, true);
        SetShown(on, false);
        store.SetInt(VibrationManager::kVibrationKey, 0);
    } else {
        SetShown(off, false);
        SetShown(on, true);
        store.SetInt(VibrationManager::kVibrationKey, 1);
        // Must follow the store write: PlayVibration reads the setting and stays silent unless it
        // is 1.
        VibrationManager::PlayIfPresent(HapticKind::SoftImpact);
    }
}

}  // namespace Pelotrix
