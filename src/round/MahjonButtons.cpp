/*
 * Binds the button on its own object so that a click loads the nursery scene, either directly or
 * through a routine that plays a clip and waits first.
 */
#include "round/MahjonButtons.h"

#include "platform/animation/Animation.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace Pelotrix {

namespace {

// The reference is taken by value, so the routine holds its own copy after the click handler has
// returned.
Routine HideThenLeave(Ref<Animation> animation) {
    if (Animation* clip = animation.Get())
        clip->Play("Hide");
    co_await WaitSeconds(MahjonButtons::kHideDelay);
    SceneManager::LoadScene(MahjonButtons::kNurseryBuildIndex);
}

}  // namespace

void MahjonButtons::Awake() {
    Ref<MahjonButtons> self(this);
    if (Button* button = GetComponent<Button>()) {
        button->onClick.AddListener([self] {
            MahjonButtons* owner = self.Get();
            if (owner == nullptr)
                return;
            if (owner->isRestartButton)
                SceneManager::LoadScene(kNurseryBuildIndex);
            else
                owner->StartRoutine(HideThenLeave(owner->animation));
        });
    }
}

}  // namespace Pelotrix
