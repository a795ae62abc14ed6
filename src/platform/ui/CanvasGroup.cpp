/*
 * Works out an object's effective alpha and input flags by folding the canvas groups from the
 * outermost relevant ancestor inwards.
 */
#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace Pelotrix {

CanvasGroup::State CanvasGroup::Combine(const GameObject& object, State inherited) {
    object.ForEachComponent<CanvasGroup>([&inherited](const CanvasGroup& group) {
        if (!group.enabled())
            return;
        // Drops the ancestors' state and that of groups visited earlier on this object: an
        // inherited alpha of 0.5 and a group of 0.8 give 0.8, not 0.4.
        if (group.ignoreParentGroups)
            inherited = State{};
        inherited.alpha *= group.alpha;
        inherited.interactable = inherited.interactable && group.interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group.blocksRaycasts;
    });
    return inherited;
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        chain.push_back(&t->gameObject());
        bool resets = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            resets = resets || (group->enabled() && group->ignoreParentGroups);
        // Combine starts afresh at this object, so nothing above it can matter.
        if (resets)
            break;
    }
    State state;
    // The chain was gathered from the object upwards, so it is folded in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state = Combine(**it, state);
    return state;
}

}  // namespace Pelotrix
