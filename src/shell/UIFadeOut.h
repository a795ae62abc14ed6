#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {

class CanvasGroup;

// A group that fades in a second after it is asked to show (result screens, the egg screen).
class UIFadeOut : public Component {
public:
    // Waits 1 s, makes the group interactive, then raises its alpha to 1 over one second.
    void Show();
    void ShowInstantly();
    // Cancels any fade-in still running.
    void HideInstantly();

protected:
    void Awake() override;

private:
    Routine FadeIn();

    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Pelotrix
