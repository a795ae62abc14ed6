/*
 * Picks the object the tutorial hand should point at, once per frame, and touches the hand only
 * when the choice or the overlay's state has to change. Choose goes through the reasons to stay
 * away first and asks for the candidates last, so the list is requested only when a hint may show.
 */
#include "shell/FirstRunHint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/NextStepHint.h"
#include "shell/Tutorial.h"
#include "shell/TutorialPointer.h"

namespace Pelotrix::UI {

bool FirstRunHint::CanTake(const GameObject& object) {
    if (!object.activeInHierarchy())
        return false;
    const auto* button = object.GetComponent<Button>();
    // An active object without a Button counts as able to take a tap.
    return button == nullptr || button->IsInteractable();
}

GameObject* FirstRunHint::Choose() {
    if (Tutorial::IsStageDone(TutorialStage::MahjongTutorial))
        return nullptr;
    for (const Ref<GameObject>& overlay : stageOverlays)
        if (const GameObject* object = overlay.Get(); object != nullptr && object->activeInHierarchy())
            return nullptr;
    if (const NextStepHint* hint = nextStep.Get(); hint != nullptr && hint->Pulsing())
        return nullptr;
    if (!candidates)
        return nullptr;
    for (GameObject* object : candidates())
        if (object != nullptr && CanTake(*object))
            return object;
    return nullptr;
}

void FirstRunHint::LateUpdate() {
    TutorialPointer* hand = pointer.Get();
    if (hand == nullptr)
        return;
    GameObject* target = Choose();
    GameObject& overlay = hand->gameObject();
    // The second test catches an overlay that was switched elsewhere while the target stayed the
    // same.
    if (target != _shown || overlay.activeSelf() != (target != nullptr)) {
        _shown = target;
        hand->targets.clear();
        if (target != nullptr)
            hand->targets.emplace_back(target);
        overlay.SetActive(target != nullptr);
    }
}

}  // namespace Pelotrix::UI
