#pragma once

#include "foundation/StaticInstance.h"
#include "platform/core/Event.h"
#include "round/GameState.h"

namespace Pelotrix::Managers {

// Holds the round's state and is the only place that changes it. Every change is announced
// before the new state is stored and again after.
class GameManager : public Utils::StaticInstance<GameManager> {
public:
    static inline Event<GameState> OnBeforeStateChanged;
    static inline Event<GameState> OnAfterStateChanged;

    GameState State() const { return _state; }
    // The state of the current instance; `None` when the scene has no round.
    static GameState CurrentState() {
        GameManager* manager = Instance();
        return manager != nullptr ? manager->State() : GameState::None;
    }

    // Repeats are not filtered. A value outside GameState is stored and then throws
    // ArgumentOutOfRangeException("newState") before the after-event.
    void ChangeState(GameState newState);

protected:
    // The round begins as soon as the scene's objects exist.
    void Start() override;
    // Keyboard shortcuts for testing the result screens: A wins, S loses.
    void Update() override;

private:
    GameState _state = GameState::None;
};

}  // namespace Pelotrix::Managers
