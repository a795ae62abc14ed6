/*
 * Animates local scale with routines that step once a frame and multiply the scale saved in Awake
 * by a curve value. Game state changes, heard only while the component is enabled, pick the
 * routine: non-tiles grow on Game, tiles shrink on Fight. Start covers an object that appears when
 * play is already under way.
 */
#include "mahjong/Scaler.h"

#include "platform/core/Time.h"
#include "round/GameManager.h"

namespace Pelotrix {

using Managers::GameManager;
using Managers::GameState;

namespace {
constexpr float kRate = 2;  // curve parameter per second: each routine lasts about half a second
}  // namespace

bool Scaler::IsTile() const {
    return gameObject().CompareTag("Tile");
}

void Scaler::Awake() {
    // Saved before the scale is zeroed, since the routines multiply this value and would otherwise
    // stay at zero.
    _scale = transform().localScale;
    if (!IsTile())
        transform().localScale = Vector3::Zero();
}

void Scaler::OnEnable() {
    _stateChanged.Connect(GameManager::OnBeforeStateChanged, [this](GameState state) {
        InGameScale(state);
        BeforeFightScale(state);
    });
}

void Scaler::OnDisable() {
    _stateChanged.Reset();
}

void Scaler::Start() {
    GameState state = GameManager::CurrentState();
    // Unlike InGameScale this has no tag check, so a tile created during play grows in too.
    if (state == GameState::Game || state == GameState::Fight)
        StartRoutine(GrowIn());
}

void Scaler::InGameScale(GameState gameState) {
    if (gameState == GameState::Game && !IsTile())
        StartRoutine(GrowIn());
}

void Scaler::BeforeFightScale(GameState gameState) {
    if (gameState == GameState::Fight && IsTile())
        StartRoutine(ShrinkAway());
}

void Scaler::PlayerAssistScale() {
    StartRoutine(AssistPulse());
}

Routine Scaler::GrowIn() {
    for (float t = 0; t <= 1; t += kRate * Time::deltaTime()) {
        transform().localScale = _scale * animationCurve.Evaluate(t);
        co_await NextFrame();
    }
}

Routine Scaler::ShrinkAway() {
    for (float t = 1; transform().localScale.x >= 0; t -= kRate * Time::deltaTime()) {
        transform().localScale = _scale * animationCurve.Evaluate(t);
        co_await NextFrame();
    }
}

Routine Scaler::AssistPulse() {
    // With the default curve the factor goes from 1 up to 1.25 at t = 0.5 and back towards 1.
    for (float t = 1; t >= 0; t -= kRate * Time::deltaTime()) {
        transform().localScale = _scale * playerAssistAnimationCurve.Evaluate(t);
        co_await NextFrame();
    }
}

}  // namespace Pelotrix
