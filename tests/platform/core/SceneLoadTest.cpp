/*
 * Drives scene loading through the engine and checks what gets built, destroyed and logged, and at
 * which point of a frame. The fixture's builders count their runs and plant probes that write
 * lifecycle events to one shared journal, so a test can compare their exact order. Requests made
 * through SceneManager stay pending until a frame runs, while the engine's own immediate load acts
 * before it returns. A test starts with scene 0 loaded and the journal empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::LogLinesWith;
using Testing::Probe;

// Scenes 0..2; each builds one object "Scene<i>" with a probe labelled "s<i>".
class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drains log lines left by earlier tests, so the counts of logged lines see this test's
        // alone.
        Debug::TakeLines();
        for (int i = 0; i < 3; ++i) {
            engine.RegisterScene(i, [this, i](Scene& scene) {
                ++builds[i];
                AddProbe(scene.CreateObject("Scene" + std::to_string(i)), "s" + std::to_string(i), &journal);
            });
        }
        engine.LoadSceneNow(0);
        // Start comes one frame after a load, so this frame gets s0.Start out of the way; without
        // it the event would turn up in a test's first expected journal.
        engine.RunFrame();
        journal.clear();
    }
    // Hands over the events and leaves the journal empty, so a second call returns just what
    // happened in between.
    Journal Take() { return std::exchange(journal, {}); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (GameObject* object : engine.scene().RootObjects())
            names.push_back(object->name);
        return names;
    }

    Engine engine;
    Journal journal;
    // Indexed by build index. Scene 0 already stands at 1 once SetUp is done.
    int builds[3] = {0, 0, 0};
};

TEST_F(SceneLoadTest, ScenesAreBuiltByTheirBuildIndex) {
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    engine.LoadSceneNow(2);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scene2"}));
    // Registering a scene does not run its builder; loading it does.
    EXPECT_EQ(builds[1], 0);
    EXPECT_EQ(builds[2], 1);
}

TEST_F(SceneLoadTest, LoadSceneTakesEffectAtTheEndOfTheFrameAfterTheOldSceneIsGone) {
    // The first frame destroys this probe along with its scene, so the reference must not be used
    // after it.
    Probe& old = *GameObject::Find("Scene0")->GetComponent<Probe>();
    bool oldStillThereInLateUpdate = false;
    old.actions["Update"] = [](Probe&) { SceneManager::LoadScene(1); };
    old.actions["LateUpdate"] = [&](Probe&) {
        oldStillThereInLateUpdate = GameObject::Find("Scene0") != nullptr;
    };
    engine.RunFrame();
    EXPECT_TRUE(oldStillThereInLateUpdate);
    // Teardown of the old scene comes before any Awake of the new one. s1.Start is absent because
    // it waits for the next frame.
    EXPECT_EQ(Take(), (Journal{"s0.OnDisable", "s0.OnDestroy", "s1.Awake", "s1.OnEnable"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scene1"}));
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"s1.Start"}));
}

TEST_F(SceneLoadTest, ObjectsKeptAcrossLoadsSurviveWithTheirWholeTree) {
    GameObject& kept = engine.scene().CreateObject("Kept");
    GameObject& keptChild = engine.scene().CreateObject("KeptChild", &kept.transform());
    Probe& keptProbe = AddProbe(keptChild, "kept", &journal);
    keptProbe.recordFrames = true;
    Object::DontDestroyOnLoad(&keptProbe);  // marks the root of its hierarchy
    EXPECT_TRUE(kept.keepAcrossLoads());
    engine.RunFrame();
    Take();

    SceneManager::LoadScene(2);
    engine.RunFrame();
    // The kept probe still gets its Update and LateUpdate before the switch, and logs no OnDisable
    // or OnDestroy of its own.
    EXPECT_EQ(Take(), (Journal{"kept.Update", "kept.LateUpdate", "s0.OnDisable", "s0.OnDestroy", "s2.Awake",
                               "s2.OnEnable"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kept", "Scene2"}));
    // The same address shows that the component itself survived, not a rebuilt copy.
    EXPECT_EQ(keptChild.GetComponent<Probe>(), &keptProbe);

    SceneManager::LoadScene(1);
    engine.RunFrame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kept", "Scene1"}));
    // One frame before the loads and one for each of the two loads make 3 updates, so no frame was
    // missed or run twice.
    EXPECT_EQ(keptProbe.updates, 3);
}

TEST_F(SceneLoadTest, HeldAsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(2);
    load->allowSceneActivation = false;
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->buildIndex(), 2);
    // Many frames pass to show that a held load stays put: progress stops at 0.9, and the old
    // scene stays with no teardown event.
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scene0"}));
    EXPECT_TRUE(Take().empty());

    // The flag is looked at again as frames run, so a single frame takes the load from 0.9 to
    // done.
    load->allowSceneActivation = true;
    engine.RunFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scene2"}));
    EXPECT_EQ(Take(), (Journal{"s0.OnDisable", "s0.OnDestroy", "s2.Awake", "s2.OnEnable"}));
    EXPECT_EQ(builds[2], 1);
    engine.RunFrames(5);
    EXPECT_EQ(builds[2], 1) << "a finished load never runs again";
}

TEST_F(SceneLoadTest, AsyncLoadWithActivationAllowedCompletesAtTheFirstEndOfFrame) {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(1);
    EXPECT_FALSE(load->isDone());
    engine.RunFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
}

TEST_F(SceneLoadTest, UnknownBuildIndexIsLoggedAndChangesNothing) {
    SceneManager::LoadScene(7);
    engine.RunFrame();
    EXPECT_EQ(LogLinesWith("Scene with build index 7 is not registered").size(), 1u);

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(-1);
    // Even an unknown index yields a handle, so callers need no null check, but it does not report
    // done in the frames that follow.
    ASSERT_NE(load, nullptr);
    engine.RunFrames(3);
    EXPECT_FALSE(load->isDone());
    // Three frames have run and there is still one line, so the failed request is not retried each
    // frame.
    EXPECT_EQ(LogLinesWith("Scene with build index -1 is not registered").size(), 1u);

    engine.LoadSceneNow(9);
    EXPECT_EQ(LogLinesWith("Scene with build index 9 is not registered").size(), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Scene0"}));
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneLoadTest, ABuilderThatThrowsIsLoggedAndKeepsWhatItBuilt) {
    engine.RegisterScene(5, [](Scene& scene) {
        scene.CreateObject("BeforeTheFault");
        throw std::runtime_error("missing asset");
    });
    // The exception is caught within the load, so this call returns normally. Scene0 is gone by
    // then, and the half-built scene takes its place.
    engine.LoadSceneNow(5);
    EXPECT_EQ(LogLinesWith("Exception while building scene 5: missing asset").size(), 1u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"BeforeTheFault"}));
    engine.RunFrame();
    EXPECT_TRUE(engine.isRunning());
}

}  // namespace
}  // namespace Pelotrix
