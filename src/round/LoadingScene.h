#pragma once

#include "platform/core/Component.h"

namespace Pelotrix::System {

// Loads the current level's scene behind the loading screen, which stays at least
// `secondsToLoad` seconds.
class LoadingScene : public Component {
public:
    float secondsToLoad = 2;

protected:
    void Start() override;

private:
    Routine Load();
};

}  // namespace Pelotrix::System
