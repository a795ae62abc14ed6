/*
 * Drives LevelManager and System::LoadingScene through a test engine whose scenes do nothing but
 * append their own index to a shared list. The fixture sets up six such scenes, a fake store and a
 * manager with a chosen list of levels. Tests put a saved level in the store first, then create
 * the manager, call it and run frames, because a requested load shows up in the list after a
 * frame. Results are read both from the manager and from the encoded values it saved.
 */
#include "round/LevelManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "round/LoadingScene.h"

namespace Pelotrix::Managers {
namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        for (int index = 0; index < 6; ++index) {
            // The index is captured by value, so the builder of scene 4 appends 4 whenever that
            // scene is loaded.
            engine.RegisterScene(index, [this, index](Scene&) { built.push_back(index); });
        }
    }
    // The level list is assigned after AddComponent has returned, so nothing the component does
    // while being added can rely on it.
    LevelManager& CreateManager(std::vector<int32_t> levels) {
        auto& manager = GameObject::Create("LevelManager").AddComponent<LevelManager>();
        manager.playableLevel = std::move(levels);
        return manager;
    }
    int Stored(const char* key) { return Utils::DecodeStored<int32_t>(store.GetString(key), key); }

    // Members are destroyed in reverse order, so the store outlives the engine and the objects
    // living in it.
    Testing::FakeStore store;
    Engine engine;
    std::vector<int> built;
};

TEST_F(LevelManagerTest, FirstRunStartsAtLevelZero) {
    LevelManager& manager = CreateManager({3, 4, 5});
    EXPECT_EQ(Stored("Level"), 0);
    EXPECT_EQ(Stored("TotalLevels"), 0);
    // CurrentLevel is one more than the list entry: index 0 holds 3, which gives 4.
    EXPECT_EQ(manager.CurrentLevel(), 4);
    EXPECT_EQ(manager.TotalLevels(), 0);
}

TEST_F(LevelManagerTest, NextLevelCountsAndWrapsAfterTheLast) {
    LevelManager& manager = CreateManager({3, 4, 5});
    struct Step {
        int level;
        int total;
        int loaded;
    };
    // The saved level is an index into the list and the scene loaded is the entry itself. Index 1
    // of {3, 4, 5} loads 4; after index 2 the index returns to 0 and loads 3, while the total goes
    // on to 3.
    const std::vector<Step> steps{{1, 1, 4}, {2, 2, 5}, {0, 3, 3}, {1, 4, 4}};
    for (const Step& step : steps) {
        manager.LoadNextLevel();
        engine.RunFrame();
        EXPECT_EQ(Stored("Level"), step.level);
        EXPECT_EQ(Stored("TotalLevels"), step.total);
        EXPECT_EQ(manager.TotalLevels(), step.total);
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(built.back(), step.loaded);
    }
    EXPECT_EQ(LevelManager::Instance(), &manager);  // it survived every load
}

TEST_F(LevelManagerTest, RestartLoadsTheLevelsScene) {
    store.SetString("Level", Utils::EncodeBoxed(1));
    LevelManager& manager = CreateManager({3, 4, 5});
    manager.RestartLevel();
    engine.RunFrame();
    EXPECT_EQ(built, (std::vector<int>{4}));
}

TEST_F(LevelManagerTest, ALevelOutsideThePlayableListFails) {
    store.SetString("Level", Utils::EncodeBoxed(7));
    LevelManager& manager = CreateManager({3, 4});
    EXPECT_THROW(manager.CurrentLevel(), std::out_of_range);
    EXPECT_THROW(manager.RestartLevel(), std::out_of_range);
    // Index 7 lies past a list of two, so the step lands on 0 and the lookups work again: 3 + 1 is
    // 4.
    manager.LoadNextLevel();  // wraps first
    EXPECT_EQ(Stored("Level"), 0);
    EXPECT_EQ(manager.CurrentLevel(), 4);
}

TEST_F(LevelManagerTest, NoPlayableLevelsLoadsNothing) {
    LevelManager& manager = CreateManager({});
    manager.LoadNextLevel();
    engine.RunFrame();
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(Stored("Level"), 0);
    // The total still goes up with an empty list, although the index stays at 0 and no scene is
    // requested.
    EXPECT_EQ(Stored("TotalLevels"), 1);
}

TEST_F(LevelManagerTest, ADuplicateRemovesItself) {
    LevelManager& first = CreateManager({1});
    CreateManager({2});
    engine.RunFrame();
    EXPECT_EQ(LevelManager::Instance(), &first);
    EXPECT_EQ(Object::FindObjectsOfType<LevelManager>().size(), 1u);
}

TEST_F(LevelManagerTest, TheLoadingScreenHoldsTheLevelBackForItsTime) {
    store.SetString("Level", Utils::EncodeBoxed(1));
    CreateManager({1, 2, 3});
    auto& loading = GameObject::Create("Loading").AddComponent<System::LoadingScene>();
    loading.secondsToLoad = 1.5f;
    engine.RunFor(1.4);
    EXPECT_TRUE(built.empty());
    // 1.4 s falls short of the 1.5 s wait and 1.6 s is past it; the two extra frames give the load
    // time to happen.
    engine.RunFor(0.2);
    engine.RunFrames(2);
    EXPECT_EQ(built, (std::vector<int>{3}));  // playableLevel[1] + 1
}

TEST_F(LevelManagerTest, TheLoadingScreenWithoutAManagerLoadsNothing) {
    GameObject::Create("Loading").AddComponent<System::LoadingScene>().secondsToLoad = 0.1f;
    engine.RunFor(0.5);
    EXPECT_TRUE(built.empty());
}

}  // namespace
}  // namespace Pelotrix::Managers
