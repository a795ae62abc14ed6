/*
 * Checks how LoadSystem turns the stored "tempLvl" counter into a scene to load. Scene builders
 * record their index, so the last entry of the list tells which scene came up. The counter is set
 * in the store before a loader is created or enabled, since that is when it is read. Loading then
 * starts in one of three ways: by the loader sitting on scene 0, by LoadLevelEvent, or by a direct
 * LoadLevel call, and the scene appears after a frame has run. The counter and both events are
 * static, so they are reached through the class.
 */
#include "round/LoadSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace Pelotrix {
namespace {

class LoadSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    // With the flag set, building scene 0 also creates a loader there, so the loader belongs to
    // the scene it has to leave.
    void RegisterScenes(int count, bool loaderOnTheLoadingScene = false) {
        for (int index = 0; index < count; ++index) {
            engine.RegisterScene(index, [this, index, loaderOnTheLoadingScene](Scene& scene) {
                built.push_back(index);
                if (index == 0 && loaderOnTheLoadingScene)
                    scene.CreateObject("Loader").AddComponent<LoadSystem>();
            });
        }
    }
    LoadSystem& CreateLoader() { return GameObject::Create("Loader").AddComponent<LoadSystem>(); }

    Testing::FakeStore store;
    Engine engine;
    std::vector<int> built;
};

TEST_F(LoadSystemTest, TheCounterStartsAtOne) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        int counter;
    };
    const std::vector<Case> cases{
        {"first run", false, 0, 1},
        {"stored 0", true, 0, 1},
        {"stored below 0", true, -4, 1},
        {"stored 3", true, 3, 3},
    };
    for (const Case& c : cases) {
        // The key is deleted for the first run, which is a different case from a stored 0 even
        // though both end at 1.
        if (c.stored)
            store.SetInt("tempLvl", c.value);
        else
            store.DeleteKey("tempLvl");
        LoadSystem& loader = CreateLoader();
        EXPECT_EQ(LoadSystem::TempLvl(), c.counter) << c.what;
        // The default of -100 matches no expected counter, so a loader that corrected the value
        // without saving it would fail here.
        EXPECT_EQ(store.GetInt("tempLvl", -100), c.counter) << c.what;
        // The old loader is removed and a frame run before the next case, so two loaders do not
        // exist side by side.
        Object::Destroy(&loader.gameObject());
        engine.RunFrame();
    }
}

TEST_F(LoadSystemTest, TheLoadingSceneLoadsTheCountersScene) {
    store.SetInt("tempLvl", 3);
    RegisterScenes(6, true);
    engine.LoadSceneNow(0);
    engine.RunFrame();
    engine.RunFrame();
    // Scene 0 is built first, then its loader brings up scene 3, the stored counter, with no event
    // raised.
    EXPECT_EQ(built, (std::vector<int>{0, 3}));
}

TEST_F(LoadSystemTest, ALoaderOnALevelSceneWaitsForTheEvent) {
    store.SetInt("tempLvl", 2);
    RegisterScenes(6);
    engine.LoadSceneNow(4);
    CreateLoader();
    engine.RunFrames(2);
    // Two frames pass without a load because the loader is on scene 4; the event then loads scene
    // 2 from the counter.
    EXPECT_EQ(built, (std::vector<int>{4}));
    LoadSystem::LoadLevelEvent.Raise();
    engine.RunFrame();
    EXPECT_EQ(built, (std::vector<int>{4, 2}));
}

TEST_F(LoadSystemTest, LevelChangeAdvancesAndStoresTheCounter) {
    store.SetInt("tempLvl", 2);
    CreateLoader();
    LoadSystem::OnLevelChangeEvent.Raise();
    // Two raises take the counter from 2 to 4, in memory and in the store alike.
    LoadSystem::OnLevelChangeEvent.Raise();
    EXPECT_EQ(LoadSystem::TempLvl(), 4);
    EXPECT_EQ(store.GetInt("tempLvl"), 4);
}

TEST_F(LoadSystemTest, ADisabledLoaderNoLongerListens) {
    store.SetInt("tempLvl", 2);
    LoadSystem& loader = CreateLoader();
    loader.SetEnabled(false);
    LoadSystem::OnLevelChangeEvent.Raise();
    EXPECT_EQ(store.GetInt("tempLvl"), 2);
    EXPECT_EQ(LoadSystem::OnLevelChangeEvent.HandlerCount(), 0u);
    EXPECT_EQ(LoadSystem::LoadLevelEvent.HandlerCount(), 0u);
}

TEST_F(LoadSystemTest, PastTheLastSceneARandomMiddleSceneIsPicked) {
    RegisterScenes(6);
    LoadSystem& loader = CreateLoader();
    // The same loader is used for 300 loads, so it has to survive the scene changes it causes.
    Object::DontDestroyOnLoad(&loader.gameObject());
    // A fixed seed makes the picks repeatable, and 100 draws are ample to meet three scenes.
    Random::Seed(11);
    struct Case {
        int counter;
        std::set<int> scenes;
    };
    // Six scenes have indexes 0 to 5. Counter 5 is still a real scene and is loaded as it is; 6
    // and 40 are beyond the end, so the pick comes from 2 to 4, leaving out 0, 1 and the last.
    const std::vector<Case> cases{{5, {5}}, {6, {2, 3, 4}}, {40, {2, 3, 4}}};
    for (const Case& c : cases) {
        store.SetInt("tempLvl", c.counter);
        loader.SetEnabled(false);
        loader.SetEnabled(true);  // re-reads the counter
        std::set<int> picked;
        for (int i = 0; i < 100; ++i) {
            loader.LoadLevel();
            engine.RunFrame();
            picked.insert(built.back());
        }
        EXPECT_EQ(picked, c.scenes) << c.counter;
    }
}

TEST_F(LoadSystemTest, TooFewScenesForARandomPickLoadsNothing) {
    // With indexes 0 to 2, leaving out 0, 1 and the last leaves no scene to pick for counter 5.
    RegisterScenes(3);
    store.SetInt("tempLvl", 5);
    CreateLoader().LoadLevel();
    engine.RunFrame();
    EXPECT_TRUE(built.empty());
}

}  // namespace
}  // namespace Pelotrix
