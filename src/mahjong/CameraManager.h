#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "round/GameState.h"

namespace Pelotrix {
class CameraRig;

// Switches between the menu rig and the play rig with the round state, and widens the play
// lens on tall screens.
class CameraManager : public Component {
public:
    static constexpr float kTallScreenRatio = 2.1f;
    static constexpr float kFieldOfView = 75;
    static constexpr float kTallFieldOfView = 80;

    Ref<CameraRig> cameraMainMenu;
    Ref<CameraRig> cameraInGame;

    float AspectRatio() const { return _aspectRatio; }
    void CameraStateChange(Managers::GameState gameState);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    float _aspectRatio = 0;
    Subscription _stateChanged;
};

}  // namespace Pelotrix
