#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class Button;
class CanvasGroup;

// The invitation to the library, opened by a tap on the disabled mahjong button.
class LibraryPopup : public Component {
public:
    // The automation contract's name of the popup's close button.
    static constexpr const char* kCloseButtonName = "LibraryPopupClose";

    Ref<Button> closeButton;
    Ref<Button> buyFixButton;  // goes to the library
    Ref<Button> panelButton;   // the dimmed backdrop

    void OpenPopup();
    void ClosePopup();
    void MoveToLibrary();

protected:
    void Awake() override;  // takes the popup's canvas group
    void Start() override;  // binds the three buttons

private:
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Pelotrix
