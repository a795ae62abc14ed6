#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;
class CanvasGroup;

// The settings panel of a location: opened by the gear button, closed by its close button or
// its backdrop. A closed panel is transparent and lets every tap through to the screen below,
// so it never stands in the way of the navigation bar.
class SettingsPanel : public Component {
public:
    Ref<Button> openButton;  // the gear, outside the panel
    Ref<Button> closeButton;
    Ref<Button> panelButton;  // the dimmed backdrop

    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;

protected:
    void Awake() override;  // takes the panel's canvas group and closes the panel
    void Start() override;  // binds the three buttons

private:
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Pelotrix
