/*
 * Checks the order in which the engine runs component callbacks, frame hooks and backend calls,
 * and how it shuts down. Probes, hooks and a scripted backend append their names to one journal,
 * which tests compare as a whole, so a missing, extra or misplaced call fails. Each test makes its
 * own engine, as a second one cannot be built while the first lives. Frames are run by hand,
 * except where the backend decides when the play loop ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/WallTask.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::LogLinesWith;
using Testing::Probe;

class EngineTest : public ::testing::Test {
protected:
    // Drops log lines left by earlier tests, which would otherwise be counted by LogLinesWith.
    void SetUp() override { Debug::TakeLines(); }
    // Two objects, one with a child; every probe records frames too.
    void BuildScene(Engine& engine) {
        GameObject& a = engine.scene().CreateObject("A");
        AddProbe(a, "a", &journal).recordFrames = true;
        AddProbe(engine.scene().CreateObject("A1", &a.transform()), "a1", &journal).recordFrames = true;
        AddProbe(engine.scene().CreateObject("B"), "b", &journal).recordFrames = true;
        // The first frame uses up the one-time start callbacks. Clearing the journal afterwards
        // leaves only what the test itself causes.
        engine.RunFrame();
        journal.clear();
    }

    // As a fixture member it outlives the engines local to the tests, so probes can still write to
    // it while an engine is being destroyed.
    Journal journal;
};

TEST_F(EngineTest, QuitSendsApplicationQuitToAllThenDestroysEveryObject) {
    Engine engine;
    BuildScene(engine);
    engine.Quit();
    // Each callback reaches all objects, parent before child, before the next kind begins: no
    // object is disabled until all have heard of the quit.
    EXPECT_EQ(journal,
              (Journal{"a.OnApplicationQuit", "a1.OnApplicationQuit", "b.OnApplicationQuit", "a.OnDisable",
                       "a1.OnDisable", "b.OnDisable", "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    journal.clear();
    engine.RunFrame();
    engine.Quit();
    EXPECT_TRUE(journal.empty()) << "a stopped engine runs nothing";
}

TEST_F(EngineTest, QuitFromInsideAFrameWaitsForTheFrameToEnd) {
    Engine engine;
    BuildScene(engine);
    // This is the first Update of the frame, so the rest of the updates and all the late updates
    // show that the quit was held back.
    GameObject::Find("A")->GetComponent<Probe>()->actions["Update"] = [&](Probe&) { engine.Quit(); };
    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"a.Update", "a1.Update", "b.Update", "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate",
                       "a.OnApplicationQuit", "a1.OnApplicationQuit", "b.OnApplicationQuit", "a.OnDisable",
                       "a1.OnDisable", "b.OnDisable", "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(engine.isRunning());
}

TEST_F(EngineTest, KillRunsNoCallbackOfAnyKind) {
    auto engine = std::make_unique<Engine>();
    BuildScene(*engine);
    engine->Kill();
    EXPECT_FALSE(engine->isRunning());
    engine->RunFrame();
    engine->Focus(false);
    engine->Quit();
    // Destroying the engine is part of the check, hence the pointer: a destructor that ran
    // callbacks would leave entries in the journal.
    engine.reset();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EngineTest, FocusIsSentOncePerChange) {
    Engine engine;
    BuildScene(engine);
    Probe& a = *GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_TRUE(engine.hasFocus());
    // The engine starts out focused, so this call changes nothing. Of the five calls only the
    // third-state switches count: one loss and one return.
    engine.Focus(true);
    engine.Focus(false);
    engine.Focus(false);
    engine.Focus(true);
    engine.Focus(true);
    EXPECT_EQ(a.focusSeen, (std::vector<bool>{false, true}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnApplicationFocus"), 2);
}

TEST_F(EngineTest, FrameHooksRunInTheirPhasesAroundTheComponentCallbacks) {
    Engine engine;
    BuildScene(engine);
    Probe& b = *GameObject::Find("B")->GetComponent<Probe>();
    // Registered in the reverse of the order they run in, so the journal proves that the phase
    // decides and not the order of adding. The name is copied into each hook because the loop
    // variable is gone by the time it runs.
    for (auto [phase, name] :
         std::vector<std::pair<FramePhase, std::string>>{{FramePhase::EndOfFrame, "EndOfFrame"},
                                                         {FramePhase::Render, "Render"},
                                                         {FramePhase::Contacts, "Contacts"},
                                                         {FramePhase::Input, "Input"},
                                                         {FramePhase::FrameStart, "FrameStart"}})
        engine.AddHook(phase, [this, name = name] { journal.push_back("hook." + name); });
    // A component created in the frame's input step starts in the same frame.
    engine.AddHook(FramePhase::Input, [this] {
        // Input hooks run in each frame, so the check keeps a second "Late" from being made.
        if (GameObject::Find("Late") == nullptr)
            AddProbe(GameObject::Create("Late"), "late", &journal);
    });
    // Destroying itself costs b its LateUpdate at once, but OnDisable and OnDestroy wait until the
    // Render hooks are done.
    b.actions["Update"] = [](Probe& self) { Object::Destroy(&self.gameObject()); };
    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"hook.FrameStart", "hook.Input", "late.Awake", "late.OnEnable", "late.Start",
                       "a.Update", "a1.Update", "b.Update", "a.LateUpdate", "a1.LateUpdate", "hook.Contacts",
                       "hook.Render", "b.OnDisable", "b.OnDestroy", "hook.EndOfFrame"}));
}

TEST_F(EngineTest, RemovedHooksStopAndThrowingHooksAreLogged) {
    Engine engine;
    int counted = 0;
    int selfRemoving = 0;
    HookId counter = engine.AddHook(FramePhase::FrameStart, [&] { ++counted; });
    // Declared ahead of the hook, which captures it by reference. AddHook fills it in before a
    // frame can run the hook.
    HookId self = 0;
    self = engine.AddHook(FramePhase::Render, [&] {
        ++selfRemoving;
        engine.RemoveHook(self);
    });
    // Throws in both frames. The Render hook after it and the second frame still run, so an
    // exception ends only its own hook.
    engine.AddHook(FramePhase::Contacts, [] { throw std::runtime_error("contact gone wrong"); });
    engine.RunFrames(2);
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(LogLinesWith("Exception in frame hook: contact gone wrong").size(), 2u);
    engine.RemoveHook(counter);
    engine.RunFrame();
    EXPECT_EQ(counted, 2);
}

// A backend that writes its calls to the journal and asks to close after a number of frames.
class ScriptedBackend final : public Backend {
public:
    ScriptedBackend(Journal& journal, int framesBeforeClose) : _journal(journal), _left(framesBeforeClose) {}
    // The count falls at the start of a frame. With 2, the second poll brings it to 0, yet that
    // frame still renders because closing is considered between frames.
    void PollInput(Engine&) override {
        _journal.push_back("backend.PollInput");
        --_left;
    }
    void Render(Engine&) override { _journal.push_back("backend.Render"); }
    bool ShouldClose() const override { return _left <= 0; }

private:
    Journal& _journal;
    int _left;
};

TEST_F(EngineTest, TheBackendPollsBeforeInputHooksRendersAfterRenderHooksAndEndsThePlayLoop) {
    Engine engine(nullptr, std::make_unique<ScriptedBackend>(journal, 2));
    engine.AddHook(FramePhase::Input, [this] { journal.push_back("hook.Input"); });
    engine.AddHook(FramePhase::Render, [this] { journal.push_back("hook.Render"); });
    AddProbe(engine.scene().CreateObject("Game"), "game", &journal);
    // Drops what adding the probe logged. Start is still to come, as it belongs to the first
    // frame.
    journal.clear();
    // Returns only after the quit sequence, so the test never calls Quit itself.
    engine.RunUntilClosed();
    EXPECT_EQ(journal,
              (Journal{"backend.PollInput", "hook.Input", "game.Start", "hook.Render", "backend.Render",
                       "backend.PollInput", "hook.Input", "hook.Render", "backend.Render",
                       "game.OnApplicationQuit", "game.OnDisable", "game.OnDestroy"}));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(EngineTest, OnlyOneEngineExistsAtATime) {
    EXPECT_THROW(Engine::Current(), std::logic_error);
    {
        Engine engine;
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_THROW(Engine second, std::logic_error);
    }
    // Leaving the block destroyed the engine and freed its place. TryCurrent reports that with
    // null where Current throws.
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace Pelotrix
