#pragma once

namespace Pelotrix {
class Scene;
class SettingsPanel;
}  // namespace Pelotrix

namespace Pelotrix::Content {

// The settings of a location on a canvas of their own ("SettingsCanvas"): the gear
// ("SettingsButton") at the top right and the panel it opens ("SettingsPanel", closed at
// first) with the sound and music toggles ("SoundButton", "MusicButton"), the vibration toggle
// beside them ("VibrationButton") and its close button ("SettingsClose").
SettingsPanel& BuildSettings(Scene& scene);

}  // namespace Pelotrix::Content
