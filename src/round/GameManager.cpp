/*
 * Enters the Game state at start and sends each later change, including those from the keyboard,
 * through ChangeState.
 */
#include "round/GameManager.h"

#include "foundation/Exceptions.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace Pelotrix::Managers {

namespace {
constexpr int kNurseryBuildIndex = 3;
constexpr int kRoundFrameRate = 60;
}  // namespace

void GameManager::ChangeState(GameState newState) {
    // Listeners here still read the old state from State(); the new one is only in the argument.
    OnBeforeStateChanged.Raise(newState);
    _state = newState;
    if (!IsDefined(newState))
        throw ArgumentOutOfRangeException("newState",
                                          "Specified argument was out of the range of valid values. "
                                          "Actual value was " +
                                              ToString(newState) + ".");
    OnAfterStateChanged.Raise(newState);
    Debug::Log("<color=green>New state: " + ToString(newState) + "</color>");
}

void GameManager::Start() {
    ChangeState(GameState::Game);
    // In the scene with build index 3 the target frame rate stays as it was.
    if (SceneManager::GetActiveSceneBuildIndex() != kNurseryBuildIndex)
        Time::SetTargetFrameRate(kRoundFrameRate);
}

void GameManager::Update() {
    if (Input::GetKeyDown(KeyCode::A))
        ChangeState(GameState::Victory);
    // Not an else: with A and S pressed in one frame, Victory is announced first and the round
    // ends in Defeat.
    if (Input::GetKeyDown(KeyCode::S))
        ChangeState(GameState::Defeat);
}

}  // namespace Pelotrix::Managers
