#pragma once

#include "platform/core/Component.h"

namespace Pelotrix {

// Settings for a whole panel and everything below it. Nested groups combine: alpha values
// multiply, interactable and blocksRaycasts hold only where every group above says so. A group
// with ignoreParentGroups starts the combination afresh.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Shows the panel fully, taking taps, or hides it, letting them through.
    void SetShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        interactable = shown;
        blocksRaycasts = shown;
    }

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on `object` and its ancestors.
    static State StateAt(const GameObject& object);
    // Folds this object's enabled groups into the state inherited from its parent.
    static State Combine(const GameObject& object, State inherited);
};

}  // namespace Pelotrix
