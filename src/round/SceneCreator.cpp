/*
 * Fills the scene in one pass: a surrounding, a board that receives the level asset, then the
 * enemies, each marked as an enemy and handed to the UnitManager, whose lists decide the fight.
 */
#include "round/SceneCreator.h"

#include "mahjong/GridManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix::Mahjong::Core {

namespace {

template <typename T>
const T& Draw(const std::vector<T>& list) {
    // Range leaves out its upper bound: 3 entries give 0 to 2. For an empty list at() throws
    // whatever the index is.
    return list.at(static_cast<size_t>(Random::Range(0, static_cast<int>(list.size()))));
}

}  // namespace

void SceneCreator::Awake() {
    Object::Instantiate(Draw(environments));
    GameObject& board = Object::Instantiate(Draw(grides));
    if (GridManager* grid = board.GetComponent<GridManager>())
        grid->SetLevelSO(settings.at(0));
    else
        Debug::LogError("The board layout " + board.name + " carries no GridManager");

    for (const Ref<Transform>& point : enemySpawnPoint) {
        const Template& enemy = Draw(enemies);
        Transform* spawn = point.Get();
        if (spawn == nullptr)
            continue;
        GameObject& object = Object::Instantiate(enemy, spawn->position(), Quaternion::Euler(0, 180, 0));
        auto* unit = object.GetComponent<Units::Unit>();
        if (unit == nullptr) {
            Debug::LogError("The enemy template " + object.name + " carries no Unit");
            continue;
        }
        // Unit::Start reads this flag once for the bar colour, so it has to be set by then.
        unit->SetIsEnemyUnit(true);
        if (Managers::UnitManager* manager = Managers::UnitManager::Instance())
            manager->AddUnitToList(unit, true);
    }
}

}  // namespace Pelotrix::Mahjong::Core
