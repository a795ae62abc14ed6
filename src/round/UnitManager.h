#pragma once

#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "round/GameState.h"
#include "round/Unit.h"

namespace Pelotrix::Managers {

// Keeps the living units of both sides, answers which opponent is nearest and decides the end
// of the fight whenever a unit dies.
class UnitManager : public Utils::Singleton<UnitManager> {
public:
    static constexpr float kDefeatDelay = 2;

    std::vector<Ref<Units::Unit>> enemyUnits;
    std::vector<Ref<Units::Unit>> playerUnits;

    // No duplicate check: each unit is added once.
    void AddUnitToList(Units::Unit* unit, bool isEnemyUnit);
    // The nearest unit of the other side; `isEnemyUnit` is the asking unit's side. Ties go to
    // the unit added last.
    Units::Unit* GetNearestUnit(Vector3 position, bool isEnemyUnit) const;
    void RemoveUnit(Units::Unit* unit, bool isEnemyUnit);
    float GetDistanceToUnit(Vector3 position, const Units::Unit& unit, float bestSoFar,
                            Units::Unit*& nearest) const;
    Routine OnAllMobDied(GameState gameState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Decides the fight when one side is empty; at most one defeat is requested per round.
    void CheckFightEnd();
    void GameManagerOnOnAfterStateChanged(GameState state);

    bool _defeatRequested = false;
    Subscription _stateChanged;
};

}  // namespace Pelotrix::Managers
