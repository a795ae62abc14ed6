#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pelotrix {

// Sits on the tutorial board's root and marks the tutorial board done once its mobs go to the
// fight: the next rounds deal normal boards.
class TutorialBoardFinish : public Component {
public:
    // Store key of the done flag (a persistent bool).
    static constexpr const char* kKey = "tutorialBoard";

    // Whether the next round is the tutorial board: until one has reached its fight. A flag
    // that cannot be read deals a normal board (and says so in the log).
    static bool Due();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription _stateChanged;
};

}  // namespace Pelotrix
