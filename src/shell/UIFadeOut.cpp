/*
 * Fades a canvas group in through a coroutine, or sets its alpha and input flags together in one
 * call.
 */
#include "shell/UIFadeOut.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Pelotrix {

void UIFadeOut::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
}

void UIFadeOut::Show() {
    StartRoutine(FadeIn());
}

Routine UIFadeOut::FadeIn() {
    co_await WaitSeconds(1.0f);
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // The fade counts from 0 whatever alpha the group had before.
    float t = 0;
    for (;;) {
        if (t >= 1)
            break;
        t += Time::deltaTime();
        // Clamped because the last step usually overshoots: 0.99 plus 0.02 gives 1.01, shown as 1.
        // The group is fetched anew each frame since it may disappear between them.
        if (CanvasGroup* group = _canvasGroup.Get())
            group->alpha = std::min(t, 1.0f);
        co_await NextFrame();
    }
}

void UIFadeOut::HideInstantly() {
    // Fade-ins are the only routines this component runs.
    StopAllRoutines();
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void UIFadeOut::ShowInstantly() {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

}  // namespace Pelotrix
