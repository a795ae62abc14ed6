/*
 * Adds a scene's sound objects and builds the two settings rows that switch sound and music. Both
 * rows come from Toggle, which ties a button, its icon and word, and the two switch looks to one
 * SoundButton.
 */
#include "content/Sound.h"

#include "content/LocationScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundButton.h"
#include "shell/SoundManager.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

// Both looks carry the same word; the switched-off look is greyed.
SoundButton& Toggle(Scene& scene, Transform& box, const char* name, float y, bool isMusic, const char* word,
                    TextureId icon) {
    Button& button = MakeButton(scene, name, box, kTop, {0, y}, {640, 120}, kRow);
    auto& toggle = button.gameObject().AddComponent<SoundButton>();
    toggle.isMusic = isMusic;
    SettingsRowFace(scene, button.transform(), word, icon);
    SwitchLooks looks = MakeSwitch(scene, button.transform(), isMusic ? "Music" : "Sound");
    // MakeSwitch returns both looks hidden, so the toggle needs these pointers to show either
    // state.
    toggle.on = looks.on;
    toggle.off = looks.off;
    return toggle;
}

}  // namespace

void AddSound(Scene& scene) {
    scene.CreateObject("SoundManager").AddComponent<Managers::SoundManager>();
    scene.CreateObject("LocationMusic").AddComponent<LocationMusic>();
    scene.CreateObject("ActionSounds").AddComponent<ActionSounds>();
}

RectTransform& BuildSoundToggles(Scene& scene, Transform& parent) {
    RectTransform& box = Element(scene, "SoundToggles", parent);
    // A starting placement only; the caller can place the returned box again.
    box.Place(kCentre, {}, {640, 260});
    Toggle(scene, box.transform(), "SoundButton", 0, false, "Sound", SettingsIcon(SettingsSymbol::Sound));
    // The first row ends at 120, so starting at 140 leaves a gap of 20 and ends at 260, the box's
    // full height.
    Toggle(scene, box.transform(), "MusicButton", 140, true, "Music", SettingsIcon(SettingsSymbol::Music));
    return box;
}

}  // namespace Pelotrix::Content
