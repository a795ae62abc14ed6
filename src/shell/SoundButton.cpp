/*
 * Keeps two looks in step with the sound or music switch of the sound manager. Start reads the
 * switch for the first look and binds the click; each click reads it again, stores the opposite
 * and redraws.
 */
#include "shell/SoundButton.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/SoundManager.h"

namespace Pelotrix {

namespace {
void SetShown(const Ref<Transform>& look, bool shown) {
    if (Transform* target = look.Get())
        target->gameObject().SetActive(shown);
}
}  // namespace

void SoundButton::Awake() {
    _button = GetComponent<Button>();
}

void SoundButton::Start() {
    Managers::SoundManager* manager = Managers::SoundManager::Instance();
    if (manager == nullptr) {
        Debug::LogWarning("SoundButton on '" + gameObject().name + "': the scene has no SoundManager");
        // Leaving here also skips the click binding, and both looks stay as they were.
        return;
    }
    Show(isMusic ? manager->MusicEnable() : manager->SoundEnable());
    if (Button* button = _button.Get()) {
        Ref<SoundButton> self(this);
        button->onClick.AddListener([self] {
            if (SoundButton* toggle = self.Get())
                toggle->SwitchSound();
        });
    }
}

void SoundButton::SwitchSound() {
    Managers::SoundManager* manager = Managers::SoundManager::Instance();
    if (manager == nullptr)
        return;
    // Taken from the manager, not from the look on screen, so a switch changed elsewhere still
    // flips from its real state.
    bool isOn = !(isMusic ? manager->MusicEnable() : manager->SoundEnable());
    if (isMusic)
        manager->MusicEnable(isOn);
    else
        manager->SoundEnable(isOn);
    Show(isOn);
}

void SoundButton::Show(bool isOn) {
    SetShown(on, isOn);
    SetShown(off, !isOn);
}

}  // namespace Pelotrix
