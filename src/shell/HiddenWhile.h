#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix {
class CanvasGroup;
class GameObject;
}  // namespace Pelotrix

namespace Pelotrix::UI {

// Hides its group (and lets taps through it) while any of the given objects is active: a
// screen's controls under a screen shown over them, an instruction while another one says
// the same. Only the group's look and hits change; the objects below keep running.
class HiddenWhile : public Component {
public:
    Ref<CanvasGroup> group;
    std::vector<Ref<GameObject>> others;
    // Objects built after this one, found by name when it starts (active or not).
    std::vector<std::string> otherNames;
    // Groups that fade in: once one of them begins to show, this group hides.
    std::vector<Ref<CanvasGroup>> shownGroups;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool _hidden = false;
};

}  // namespace Pelotrix::UI
