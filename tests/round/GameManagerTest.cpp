/*
 * Checks the order in which a state change is announced, stored and logged, and the frame rate the
 * manager sets at its start. Build creates the manager inside a scene with a chosen build index,
 * the first frame makes it enter Game, and the two subscriptions write every announcement into
 * `calls`.
 */
#include "round/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Exceptions.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Pelotrix {
namespace {

using Managers::GameManager;
using Managers::GameState;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // Noting the stored state as well shows that this event still sees the old one. It reads
        // `manager`, so Build has to come before any change.
        before.Connect(GameManager::OnBeforeStateChanged, [this](GameState state) {
            calls.push_back("before " + ToString(state) + " stored " + ToString(manager->State()));
        });
        after.Connect(GameManager::OnAfterStateChanged,
                      [this](GameState state) { calls.push_back("after " + ToString(state)); });
    }
    void Build(int buildIndex) {
        engine.RegisterScene(buildIndex, [this](Scene& scene) {
            manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        });
        engine.LoadSceneNow(buildIndex);
    }

    Engine engine;
    GameManager* manager = nullptr;
    Subscription before;
    Subscription after;
    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, EveryChangeIsAnnouncedBeforeAndAfterItIsStoredAndRepeatsAreNotFiltered) {
    Build(4);
    // 30 is set first so that the 60 expected below can only come from the manager's start.
    Time::SetTargetFrameRate(30);
    engine.RunFrame();
    EXPECT_EQ(manager->State(), GameState::Game);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    manager->ChangeState(GameState::Game);
    EXPECT_EQ(calls, (std::vector<std::string>{"before Game stored None", "after Game",
                                               "before Game stored Game", "after Game"}));
    EXPECT_EQ(Debug::TakeLines(), (std::vector<std::string>{"<color=green>New state: Game</color>",
                                                            "<color=green>New state: Game</color>"}));
}

TEST_F(GameManagerTest, AValueOutsideTheStatesIsStoredThenRefused) {
    Build(4);
    engine.RunFrame();
    calls.clear();
    Debug::TakeLines();
    // Expected order for a bad value: the before-event, the store, then the exception, so neither
    // the after-event nor the log line follows.
    auto outside = static_cast<GameState>(8);
    try {
        manager->ChangeState(outside);
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "newState");
    }
    EXPECT_EQ(manager->State(), outside);
    EXPECT_EQ(calls, std::vector<std::string>{"before 8 stored Game"});
    EXPECT_TRUE(Debug::TakeLines().empty());
}

TEST_F(GameManagerTest, TheNurseryKeepsItsFrameRate) {
    // Index 3 leaves the 30 alone, where index 4 above replaced it with 60.
    Build(3);
    Time::SetTargetFrameRate(30);
    engine.RunFrame();
    EXPECT_EQ(manager->State(), GameState::Game);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

}  // namespace
}  // namespace Pelotrix
