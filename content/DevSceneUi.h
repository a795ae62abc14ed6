#pragma once

namespace Pelotrix {
class Scene;
}

namespace Pelotrix::Content {

// The interface half of the development test scene: a canvas with a title, a button that
// changes the status text and the panel's colour, a slider with its value, a scroll list of
// rows with buttons, a panel group faded to half alpha and a button that is not interactable.
// Names: DevCanvas, DevTitle, DevPanel, DevStatus, DevButton, DevSlider, DevSliderValue,
// DevList, DevListContent, DevRow#K, DevRowButton#K, DevFadedGroup, DevFadedButton,
// DevDisabledButton.
void BuildDevSceneUi(Scene& scene);

inline constexpr int kDevListRows = 30;

}  // namespace Pelotrix::Content
