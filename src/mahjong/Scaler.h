#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "round/GameState.h"

namespace Pelotrix {

// Grows its object in when play starts, shrinks the board's tiles away when the fight begins
// and pulses a tile as an idle hint. Objects tagged "Tile" are the board's tiles.
class Scaler : public Component {
public:
    // Scale factor over 0..1: grows in from 0 to 1 and shrinks away from 1 to 0.
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The hint pulse over 1..0.
    AnimationCurve playerAssistAnimationCurve{{0, 1, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}};

    Vector3 OriginalScale() const { return _scale; }

    void InGameScale(Managers::GameState gameState);
    void BeforeFightScale(Managers::GameState gameState);
    void PlayerAssistScale();

protected:
    // Keeps the authored scale; anything but a tile starts at scale zero.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // An object created during play grows in at once.
    void Start() override;

private:
    bool IsTile() const;
    Routine GrowIn();
    Routine ShrinkAway();
    Routine AssistPulse();

    Vector3 _scale;
    Subscription _stateChanged;
};

}  // namespace Pelotrix
