/*
 * Keeps one list of units per side, answers which opponent is nearest, and ends the fight when a
 * side runs empty. Removals during the fight and the start of a fight both lead to CheckFightEnd.
 * A defeat is announced from here after a delay, while a victory marks the player units and raises
 * the firework event; the units' own routine changes the game state later.
 */
#include "round/UnitManager.h"

#include <algorithm>
#include <limits>

#include "round/FireworkVictoryPlay.h"
#include "round/GameManager.h"

namespace Pelotrix::Managers {

using Units::Unit;

void UnitManager::OnEnable() {
    _stateChanged.Connect(GameManager::OnAfterStateChanged,
                          [this](GameState state) { GameManagerOnOnAfterStateChanged(state); });
}

void UnitManager::OnDisable() {
    _stateChanged.Reset();
}

// The flag has to match the unit's own isEnemyUnit, because GetDamage later passes that one to
// RemoveUnit, which searches a single list.
void UnitManager::AddUnitToList(Unit* unit, bool isEnemyUnit) {
    (isEnemyUnit ? enemyUnits : playerUnits).emplace_back(unit);
}

float UnitManager::GetDistanceToUnit(Vector3 position, const Unit& unit, float bestSoFar,
                                     Unit*& nearest) const {
    float distance = Vector3::Distance(position, unit.transform().position());
    // On a tie the later unit wins: at distances 4 and 4 the second is returned.
    if (bestSoFar >= distance) {
        nearest = const_cast<Unit*>(&unit);
        return distance;
    }
    return bestSoFar;
}

Unit* UnitManager::GetNearestUnit(Vector3 position, bool isEnemyUnit) const {
    // isEnemyUnit is the side of the asking unit, so the search goes through the opposite list.
    const std::vector<Ref<Unit>>& others = isEnemyUnit ? playerUnits : enemyUnits;
    float best = std::numeric_limits<float>::max();
    Unit* nearest = nullptr;
    for (const Ref<Unit>& candidate : others) {
        if (Unit* unit = candidate.Get())
            best = GetDistanceToUnit(position, *unit, best, nearest);
    }
    return nearest;
}

void UnitManager::RemoveUnit(Unit* unit, bool isEnemyUnit) {
    std::vector<Ref<Unit>>& list = isEnemyUnit ? enemyUnits : playerUnits;
    auto found = std::find(list.begin(), list.end(), Ref<Unit>(unit));
    if (found != list.end())
        list.erase(found);
    if (GameManager::CurrentState() != GameState::Fight)
        return;
    CheckFightEnd();
}

void UnitManager::CheckFightEnd() {
    // Checked first, so two empty sides count as a defeat.
    if (playerUnits.empty()) {
        for (const Ref<Unit>& enemy : enemyUnits) {
            if (Unit* unit = enemy.Get())
                unit->UnitState = Units::UnitState::Win;
        }
        // Further calls during the delay mark the enemies again but must not start a second
        // routine.
        if (!_defeatRequested) {
            _defeatRequested = true;
            StartRoutine(OnAllMobDied(GameState::Defeat));
        }
    } else if (enemyUnits.empty()) {
        for (const Ref<Unit>& player : playerUnits) {
            if (Unit* unit = player.Get())
                unit->UnitState = Units::UnitState::Win;
        }
        FireworkVictoryPlay::OnVictoryPlayFirework.Raise();
    }
}

// A fight that begins with one side already empty is decided at once, as if its last unit
// had just died.
void UnitManager::GameManagerOnOnAfterStateChanged(GameState state) {
    if (state == GameState::Fight && (playerUnits.empty() || enemyUnits.empty()))
        CheckFightEnd();
}

Routine UnitManager::OnAllMobDied(GameState gameState) {
    co_await WaitSeconds(kDefeatDelay);
    if (GameManager* manager = GameManager::Instance())
        manager->ChangeState(gameState);
}

}  // namespace Pelotrix::Managers
