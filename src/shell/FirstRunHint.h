#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Pelotrix::UI {

class NextStepHint;
class TutorialPointer;

// Our own hint for the moments the six stages leave a new player without one (the DNA chain
// after the first strand, the egg screen's buttons): its overlay points at the first of the
// location's candidates that can take a tap now. It stays away while a stage's overlay or the
// next-step pulse is showing, and for good once the first mahjong tile has been tapped.
class FirstRunHint : public Component {
public:
    Ref<TutorialPointer> pointer;  // on the overlay object, which this component switches
    // The objects worth a tap now, in order of precedence, asked on every check (from
    // references taken when the scene is built); the first that can take a tap is shown.
    std::function<std::vector<GameObject*>()> candidates;
    std::vector<Ref<GameObject>> stageOverlays;  // while one of these is active, this hint waits
    Ref<NextStepHint> nextStep;

    // Whether a candidate can take a tap now.
    static bool CanTake(const GameObject& object);
    // The candidate the hint points at now, or null when it should stay away.
    GameObject* Choose();

protected:
    void LateUpdate() override;

private:
    GameObject* _shown = nullptr;
};

}  // namespace Pelotrix::UI
