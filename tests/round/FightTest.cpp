/*
 * Stages small battles on the engine's frame loop and checks who is targeted, who is hurt and how
 * the round ends. Add puts a unit into the scene and into the unit manager's lists; a test then
 * moves the game manager to Fight and steps frames, or damages units directly. Results are read
 * from the units and managers, and from events that the fixture's subscriptions collect in `seen`
 * and `fireworksRaised`. SetUp already runs one frame, so the round has started when a test body
 * begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/MeshRenderer.h"
#include "round/FireworkVictoryPlay.h"
#include "round/GameManager.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace Pelotrix {
namespace {

using Managers::GameManager;
using Managers::GameState;
using Managers::UnitManager;
using Units::Unit;
using Units::UnitState;

// An arena with the round's state machine and unit manager; units are added by the tests.
class FightTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        GameObject::Create("Arena").AddComponent<NavMeshSurface>().AddRectangle({0, 0, 0}, 40, 40);
        game = &GameObject::Create("GameManager").AddComponent<GameManager>();
        units = &GameObject::Create("UnitManager").AddComponent<UnitManager>();
        fireworks.Connect(FireworkVictoryPlay::OnVictoryPlayFirework, [this] { ++fireworksRaised; });
        // Connected before the first frame, in which the manager enters Game, so `seen` records
        // that change too.
        states.Connect(GameManager::OnAfterStateChanged, [this](GameState state) { seen.push_back(state); });
        engine.RunFrame();
    }

    Unit& Add(Vector3 position, bool enemy, float hp, float damage, float speed) {
        GameObject& object = GameObject::Create(enemy ? "Enemy" : "Player");
        object.transform().localPosition = position;
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.stoppingDistance = 1.2f;
        agent.speed = 4;
        GameObject& body = GameObject::Create("Body", &object.transform());
        body.AddComponent<MeshRenderer>();
        Unit& unit = object.AddComponent<Unit>();
        unit.isEnemyUnit = enemy;
        // GetStatistic takes the attack interval first, then hit points and damage, while Add
        // takes hp, damage, speed. A `speed` of 0.5 means a hit every half second; walking pace is
        // the agent's.
        unit.GetStatistic(speed, hp, damage);
        units->AddUnitToList(&unit, enemy);
        return unit;
    }

    int Count(GameState state) const { return static_cast<int>(std::count(seen.begin(), seen.end(), state)); }

    Testing::FakeStore store;
    Engine engine;
    GameManager* game = nullptr;
    UnitManager* units = nullptr;
    Subscription fireworks;
    Subscription states;
    int fireworksRaised = 0;
    std::vector<GameState> seen;
};

// From the origin `first` and `second` are both 3 away and `far` is 5, so only the order of adding
// separates the first two. The flag is the asker's side: false searches the enemies, true the
// players. From (0, 0, 4) `far` is 1 away and the other two are 5.
TEST_F(FightTest, NearestOpponentTiesGoToTheUnitAddedLast) {
    Unit& player = Add({0, 0, 0}, false, 100, 10, 1);
    Unit& first = Add({3, 0, 0}, true, 100, 10, 1);
    Unit& second = Add({-3, 0, 0}, true, 100, 10, 1);
    Unit& far = Add({0, 0, 5}, true, 100, 10, 1);
    EXPECT_EQ(units->GetNearestUnit(player.transform().position(), false), &second);
    EXPECT_EQ(units->GetNearestUnit({0, 0, 4}, false), &far);
    EXPECT_EQ(units->GetNearestUnit({2.5f, 0, 0}, true), &player);
    EXPECT_EQ(units->GetNearestUnit({2.5f, 0, 0}, false), &first);
    units->enemyUnits.clear();
    EXPECT_EQ(units->GetNearestUnit({0, 0, 0}, false), nullptr);

    // In the fight a unit walks to that same tied opponent.
    units->AddUnitToList(&first, true);
    units->AddUnitToList(&second, true);
    game->ChangeState(GameState::Fight);
    engine.RunFrame();
    EXPECT_EQ(player.Target().Get(), &second);
}

// The player's 30 damage every 0.5 s takes the enemy through 70, 40, 10 and -20, so the fourth
// hit, 1.5 s after the first, kills.
TEST_F(FightTest, AFightRunsToTheEndAndTheWinnersJumpToVictory) {
    Unit& player = Add({0, 0, 0}, false, 100, 30, 0.5f);
    Unit& enemy = Add({0, 0, 6}, true, 100, 10, 1);
    engine.RunFor(1.0);
    EXPECT_EQ(player.UnitState, UnitState::Move) << "nothing moves before the fight";
    EXPECT_EQ(player.transform().position(), Vector3(0, 0, 0));

    game->ChangeState(GameState::Fight);
    EXPECT_FLOAT_EQ(player.AttackTimer(), 0);
    int frames = 0;
    // The cap of 600 frames turns a walk that never ends into a failed assertion instead of a
    // hang.
    while (player.UnitState != UnitState::Attack && frames++ < 600)
        engine.RunFrame();
    ASSERT_EQ(player.UnitState, UnitState::Attack);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(enemy.hitPoints, 70) << "the first hit lands in the first attack step";
    engine.RunFor(0.4);
    EXPECT_FLOAT_EQ(enemy.hitPoints, 70) << "the next comes attackSpeed later";
    engine.RunFor(0.2);
    EXPECT_FLOAT_EQ(enemy.hitPoints, 40);

    // This reaches 2.1 s after the first hit, past the 2 s at which the enemy would have struck a
    // third time.
    engine.RunFor(1.5);
    EXPECT_EQ(enemy.UnitState, UnitState::Die);
    EXPECT_LE(enemy.hitPoints, 0);
    EXPECT_TRUE(units->enemyUnits.empty());
    EXPECT_EQ(fireworksRaised, 1);
    EXPECT_EQ(enemy.GetComponentInChildren<MeshRenderer>()->material.color, Unit::kDeadColor);
    EXPECT_FLOAT_EQ(player.hitPoints, 100 - 10 * 2) << "the enemy hit at 0 and 1 s; it died at 1.5 s";
    EXPECT_NE(player.UnitState, UnitState::Attack);

    EXPECT_EQ(Count(GameState::Victory), 0);
    engine.RunFor(5.0);  // up to 1 s of waiting and 3.5 s of hops
    EXPECT_EQ(Count(GameState::Victory), 1);
    EXPECT_EQ(player.UnitState, UnitState::Chill);
    EXPECT_EQ(Count(GameState::Defeat), 0);

    float dead = enemy.hitPoints;
    enemy.GetDamage(10);
    EXPECT_FLOAT_EQ(enemy.hitPoints, dead) << "a dead unit loses nothing more";
}

// Damage equal to the remaining 10 hit points kills, so zero already counts as dead. The enemies
// switch to Win at once, while the round's state follows between 1.9 and 2.1 s later.
TEST_F(FightTest, TheLastPlayerUnitsDeathMeansDefeatTwoSecondsLaterOnce) {
    Unit& player = Add({0, 0, 0}, false, 10, 1, 1);
    Unit& enemyA = Add({0, 0, 1}, true, 100, 10, 1);
    Unit& enemyB = Add({1, 0, 1}, true, 100, 10, 1);
    game->ChangeState(GameState::Fight);
    player.GetDamage(10);
    EXPECT_EQ(player.UnitState, UnitState::Die);
    EXPECT_EQ(enemyA.UnitState, UnitState::Win);
    EXPECT_EQ(enemyB.UnitState, UnitState::Win);
    player.GetDamage(10);  // a dead unit hit again asks the manager again
    engine.RunFor(1.9);
    EXPECT_EQ(game->State(), GameState::Fight);
    engine.RunFor(0.2);
    EXPECT_EQ(game->State(), GameState::Defeat);
    engine.RunFor(3);
    EXPECT_EQ(Count(GameState::Defeat), 1);
    EXPECT_EQ(fireworksRaised, 0);
}

// Both sides lose their last unit while the state is still Game; 3 s is longer than a defeat takes
// to arrive.
TEST_F(FightTest, RemovalsOutsideTheFightNeverEndTheRound) {
    Unit& player = Add({0, 0, 0}, false, 10, 1, 1);
    Unit& enemy = Add({0, 0, 1}, true, 10, 1, 1);
    player.GetDamage(10);
    enemy.GetDamage(10);
    engine.RunFor(3);
    EXPECT_EQ(game->State(), GameState::Game);
    EXPECT_EQ(fireworksRaised, 0);
}

// A fight that begins with one side empty is decided as if that side's last unit had just died.
TEST_F(FightTest, AFightWithoutPlayerUnitsIsLost) {
    Unit& enemy = Add({0, 0, 4}, true, 100, 10, 1);
    game->ChangeState(GameState::Fight);
    EXPECT_EQ(enemy.UnitState, UnitState::Win);
    engine.RunFor(2.1);
    EXPECT_EQ(game->State(), GameState::Defeat);
}

TEST_F(FightTest, AFightWithoutEnemiesIsWon) {
    Unit& player = Add({0, 0, 0}, false, 100, 10, 1);
    // With no enemy left to die, the win and the firework come from ChangeState itself, before
    // another frame runs.
    game->ChangeState(GameState::Fight);
    EXPECT_EQ(player.UnitState, UnitState::Win);
    EXPECT_EQ(fireworksRaised, 1);
    engine.RunFor(6);
    EXPECT_EQ(game->State(), GameState::Victory);
}

// Two fighters that walk up to each other come to rest within reach of each other, whatever
// their way in: the walk ends inside the stopping distance, never on it.
TEST_F(FightTest, FightersThatMeetComeIntoReach) {
    struct Case {
        Vector3 player;
        Vector3 enemy;
    };
    const std::vector<Case> cases{{{-2.8618f, 0, -0.4737f}, {0.4196f, 0, 6.2024f}},
                                  {{0, 0, 0}, {0, 0, 6}},
                                  {{-3, 0, -2}, {2.5f, 0, 5.5f}}};
    for (const Case& c : cases) {
        // A million hit points keep both alive for the whole run, and a float of that size still
        // registers the loss of 1, so a single hit proves reach.
        Unit& player = Add(c.player, false, 1e6f, 1, 1);
        Unit& enemy = Add(c.enemy, true, 1e6f, 1, 1);
        for (Unit* unit : {&player, &enemy}) {
            auto* agent = unit->GetComponent<NavMeshAgent>();
            agent->stoppingDistance = 0.8075f;
            agent->radius = 0.272f;
            agent->speed = 2.4f;
        }
        game->ChangeState(GameState::Fight);
        engine.RunFor(8);
        EXPECT_LT(player.hitPoints, 1e6f) << c.player.x << " " << c.player.z;
        EXPECT_LT(enemy.hitPoints, 1e6f) << c.enemy.x << " " << c.enemy.z;
        // The lists hold pointers to the units, so they are emptied before the units are
        // destroyed, and the next pair then finds only each other.
        game->ChangeState(GameState::Game);
        units->playerUnits.clear();
        units->enemyUnits.clear();
        Object::Destroy(&player.gameObject());
        Object::Destroy(&enemy.gameObject());
        engine.RunFrame();
    }
}

}  // namespace
}  // namespace Pelotrix
