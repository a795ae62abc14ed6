/*
 * Checks when and in what order the engine calls lifecycle hooks, and how toggling, destruction
 * and exceptions change that. A test builds objects inside a template, where hooks wait until the
 * template has returned, or directly in the scene, where a component is awoken as it is added. It
 * then runs frames and compares "label.Hook" lines with the expected list. The first fixture
 * gathers the lines in a global list, the later ones in a journal that the probes share. Taking
 * the journal empties it, so each comparison covers what happened since the previous take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Pelotrix {
namespace {

// Shared by the recorders of all objects, and it outlives the fixtures, so it has to be cleared
// before each test.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    std::string label;
    bool throwInAwake = false;
    bool throwInUpdate = false;
    int updates = 0;

protected:
    void Awake() override {
        calls.push_back(label + ".Awake");
        if (throwInAwake)
            throw std::runtime_error("awake failed");
    }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    // Adds no line to the list, so a frame run with recorders yields Start lines and nothing else.
    void Update() override {
        ++updates;
        if (throwInUpdate)
            throw std::runtime_error("update failed");
    }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// The label is set after AddComponent has returned. That is early enough only inside a template,
// where Awake is still pending; on an object made directly in the scene, Awake would already have
// run and written ".Awake" with an empty label.
Recorder& AddRecorder(GameObject& object, std::string label) {
    auto& r = object.AddComponent<Recorder>();
    r.label = std::move(label);
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Debug::TakeLines();
    }
    // The framework makes a new fixture object for each test, so each test gets its own engine and
    // scene.
    Engine engine;
};

TEST_F(LifecycleTest, TemplateTreeIsAwokenDepthFirstAfterItIsBuilt) {
    Template templ = [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Root");
        AddRecorder(root, "root");
        // Neither the order of creation (A, B, A1) nor the order of adding components (root, b,
        // a1, a) matches the depth-first order, so the expected list can only come from a walk of
        // the tree.
        GameObject& a = scene.CreateObject("A", &root.transform());
        GameObject& b = scene.CreateObject("B", &root.transform());
        AddRecorder(b, "b");
        AddRecorder(scene.CreateObject("A1", &a.transform()), "a1");
        AddRecorder(a, "a");
        // Nothing has been called while the tree is being built.
        EXPECT_TRUE(calls.empty());
        return root;
    };
    Object::Instantiate(templ);
    // Awake and OnEnable come as a pair for one object before the walk goes down to its children:
    // a is enabled before a1 is awoken.
    std::vector<std::string> expected{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable",
                                      "a1.Awake",   "a1.OnEnable",   "b.Awake", "b.OnEnable"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    engine.RunFrame();
    // Start waits for the frame and follows the same walk.
    expected = {"root.Start", "a.Start", "a1.Start", "b.Start"};
    EXPECT_EQ(calls, expected);
}

using Testing::AddProbe;
using Testing::Journal;
using Testing::LogLinesWith;
using Testing::Probe;

class HookOrderTest : public ::testing::Test {
protected:
    // Lines left by an earlier test would otherwise be found by the tests that search the log.
    void SetUp() override { Debug::TakeLines(); }
    // The journal's lines since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    Engine engine;
    Journal journal;
    // Frame count at the moment a delayed destroy is requested; an action subtracts it to get the
    // number of frames that passed.
    int startFrame = 0;
};

TEST_F(HookOrderTest, SeparateRootsOfOneStepAreAwokenInCreationOrderEachDepthFirst) {
    Template templ = [this](Scene& scene) -> GameObject& {
        GameObject& first = scene.CreateObject("First");
        GameObject& second = scene.CreateObject("Second");
        // A child created after the second root still belongs to the first root's walk.
        GameObject& late = scene.CreateObject("Late", &first.transform());
        // The probes are added in the order second, late, first, so the expected list cannot
        // follow from the order of adding components.
        AddProbe(second, "second", &journal);
        AddProbe(late, "late", &journal);
        AddProbe(first, "first", &journal);
        return first;
    };
    Object::Instantiate(templ);
    EXPECT_EQ(Take(), (Journal{"first.Awake", "first.OnEnable", "late.Awake", "late.OnEnable", "second.Awake",
                               "second.OnEnable"}));
}

TEST_F(HookOrderTest, StartRunsOnceBeforeTheFirstUpdateWhenEveryObjectOfTheStepExists) {
    // Written by an action when Start runs. The actions capture this local by reference, so it has
    // to live as long as frames are run.
    Probe* seenByStart = nullptr;
    Template templ = [&](Scene& scene) -> GameObject& {
        GameObject& a = scene.CreateObject("A");
        Probe& first = AddProbe(a, "a", &journal);
        first.recordFrames = true;
        // Start looks for an object that the template creates only after this one.
        first.actions["Start"] = [&](Probe&) { seenByStart = GameObject::Find("B")->GetComponent<Probe>(); };
        first.actions["Awake"] = [&](Probe&) {
            // Awake already sees the whole step too: the template has finished building.
            EXPECT_NE(GameObject::Find("B"), nullptr);
        };
        GameObject& b = scene.CreateObject("B");
        AddProbe(b, "b", &journal).recordFrames = true;
        return a;
    };
    Object::Instantiate(templ);
    // Drops the Awake and OnEnable lines, so that the next list holds the frame alone.
    Take();
    EXPECT_EQ(seenByStart, nullptr) << "Start must wait for the frame";

    engine.RunFrame();
    // The frame runs in phases across the objects: both Starts, then both Updates, then both
    // LateUpdates, not one object after the other.
    EXPECT_EQ(Take(),
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    ASSERT_NE(seenByStart, nullptr);

    engine.RunFrames(2);
    Journal later = Take();
    EXPECT_EQ(std::count(later.begin(), later.end(), "a.Start"), 0);
    EXPECT_EQ(std::count(later.begin(), later.end(), "a.Update"), 2);
}

TEST_F(HookOrderTest, ObjectsCreatedDuringUpdateStartAndUpdateFromTheNextFrame) {
    // Outside a template the probe is awoken inside AddProbe, so its Awake and OnEnable lines are
    // written before the frame begins.
    GameObject& spawner = engine.scene().CreateObject("Spawner");
    Probe& spawning = AddProbe(spawner, "spawner", &journal);
    Probe* spawned = nullptr;
    // The action runs in each Update of the spawner; the check on spawned makes it create just one
    // object.
    spawning.actions["Update"] = [&](Probe& self) {
        if (spawned != nullptr)
            return;
        GameObject& child = GameObject::Create("Spawned");
        spawned = &AddProbe(child, "spawned", &journal);
        spawned->recordFrames = true;
        // This marker comes after "spawned.OnEnable" in the list, which shows that AddProbe awoke
        // the new probe before returning, even in the middle of an update.
        self.journal->push_back("spawner.created");
    };
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawned.Awake",
                               "spawned.OnEnable", "spawner.created"}));
    ASSERT_NE(spawned, nullptr);
    // The counter rises even when frames are not recorded, so zero proves that Update was not
    // called at all in the frame of the spawn.
    EXPECT_EQ(spawned->updates, 0);

    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(HookOrderTest, InactiveObjectsAreAwokenOnFirstActivationOnly) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Template templ = [&](Scene& scene) -> GameObject& {
        parent = &scene.CreateObject("Parent");
        // Switched off while the template is still building, so before an Awake could run.
        parent->SetActive(false);
        child = &scene.CreateObject("Child", &parent->transform());
        AddProbe(*parent, "parent", &journal);
        AddProbe(*child, "child", &journal);
        return *parent;
    };
    Object::Instantiate(templ);
    engine.RunFrames(3);
    EXPECT_TRUE(Take().empty()) << "nothing runs on an object that has never been active";
    // The child's own switch was not touched; it is inactive because its parent is.
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // SetActive itself calls these hooks, before a frame has run. Only Start is left for the next
    // frame.
    EXPECT_EQ(Take(), (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"parent.Start", "child.Start"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"parent.OnDisable", "child.OnDisable"}));
    parent->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"parent.OnEnable", "child.OnEnable"})) << "no second Awake or Start";
}

// Each step toggles the object or the component and lists the hooks it must cause.
TEST_F(HookOrderTest, ActiveAndEnabledTogglesCallOnEnableAndOnDisableOnlyOnRealChanges) {
    GameObject& object = engine.scene().CreateObject("Toggled");
    Probe& probe = AddProbe(object, "p", &journal);
    engine.RunFrame();
    Take();

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // Hooks follow the combined state, which is on only when both the component and its object are
    // on. Each step begins in the state that the one before it left. For example, the first step
    // turns the state off; deactivating the object then goes from off to off and gives no line,
    // and enabling the component on the inactive object still leaves it off. Only activating the
    // object after that gives OnEnable.
    std::vector<Step> steps{
        {"disable the component", [&] { probe.SetEnabled(false); }, {"p.OnDisable"}},
        {"disable it again", [&] { probe.SetEnabled(false); }, {}},
        {"deactivate the object while the component is off", [&] { object.SetActive(false); }, {}},
        {"enable the component on an inactive object", [&] { probe.SetEnabled(true); }, {}},
        {"activate the object", [&] { object.SetActive(true); }, {"p.OnEnable"}},
        {"activate it again", [&] { object.SetActive(true); }, {}},
        {"deactivate the object", [&] { object.SetActive(false); }, {"p.OnDisable"}},
        {"disable the component on the inactive object", [&] { probe.SetEnabled(false); }, {}},
        {"activate the object with the component off", [&] { object.SetActive(true); }, {}},
        {"enable the component", [&] { probe.SetEnabled(true); }, {"p.OnEnable"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.expected) << step.what;
    }
    EXPECT_TRUE(probe.isActiveAndEnabled());
}

TEST_F(HookOrderTest, DisabledComponentIsAwokenButGetsNoStartOrUpdateUntilEnabled) {
    Probe* probe = nullptr;
    Template templ = [&](Scene& scene) -> GameObject& {
        GameObject& object = scene.CreateObject("Object");
        probe = &AddProbe(object, "p", &journal);
        // Disabled before the template returns, so the component is awoken with its switch already
        // off.
        probe->SetEnabled(false);
        return object;
    };
    Object::Instantiate(templ);
    engine.RunFrames(2);
    EXPECT_EQ(Take(), (Journal{"p.Awake"}));
    EXPECT_EQ(probe->updates, 0);

    probe->SetEnabled(true);
    engine.RunFrame();
    // OnEnable comes from SetEnabled and Start from the frame. The same frame then goes on to the
    // first Update, hence the count of one.
    EXPECT_EQ(Take(), (Journal{"p.OnEnable", "p.Start"}));
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(HookOrderTest, DestroyWaitsForTheEndOfTheFrameThenDisablesTheWholeTreeBeforeDestroyingIt) {
    GameObject& root = engine.scene().CreateObject("Root");
    GameObject& child = engine.scene().CreateObject("Child", &root.transform());
    AddProbe(root, "root", &journal);
    AddProbe(child, "child", &journal);
    Probe& watching = AddProbe(engine.scene().CreateObject("Watcher"), "watcher", &journal);
    engine.RunFrame();
    Take();

    // The references dangle once the tree is gone, while a handle can still be asked whether its
    // target exists.
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(child);
    bool childFoundInLateUpdate = false;
    // Starts as true so that the check fails if LateUpdate is not called at all.
    bool calledBeforeEndOfFrame = true;
    watching.actions["Update"] = [&](Probe&) {
        Object::Destroy(&root);
        Object::Destroy(&root);  // a second call changes nothing
    };
    watching.actions["LateUpdate"] = [&](Probe&) {
        childFoundInLateUpdate = GameObject::Find("Child") != nullptr;
        // The journal was emptied before this frame and the watcher does not record its own
        // frames, so a line here could only be a hook of the doomed tree.
        calledBeforeEndOfFrame = journal.size() > 0;
    };
    // Just one frame may run with these actions in place, since they use root, which is gone at
    // its end.
    engine.RunFrame();
    EXPECT_TRUE(childFoundInLateUpdate) << "the destroyed tree lives until the end of the frame";
    EXPECT_FALSE(calledBeforeEndOfFrame);
    // The tree is walked twice, parent first each time: both objects are disabled before the first
    // OnDestroy runs.
    EXPECT_EQ(Take(), (Journal{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(&GameObject::Find("Watcher")->GetComponent<Probe>()->gameObject(), &watching.gameObject());
}

TEST_F(HookOrderTest, DestroyingOneComponentLeavesTheOthersOfItsObjectRunning) {
    GameObject& object = engine.scene().CreateObject("Object");
    Probe& doomed = AddProbe(object, "doomed", &journal);
    Probe& staying = AddProbe(object, "staying", &journal);
    engine.RunFrame();
    Take();
    Ref<Probe> doomedRef(doomed);
    // Called between frames, so the end of the next frame carries it out.
    Object::Destroy(&doomed);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(doomedRef);
    // The probe that was added first is gone, so the lookup by type now yields the second.
    EXPECT_EQ(object.GetComponent<Probe>(), &staying);
    engine.RunFrame();
    // One update per frame over three frames; the removal in the second frame cost the neighbour
    // none.
    EXPECT_EQ(staying.updates, 3);
}

TEST_F(HookOrderTest, NeverAwokenObjectsAreDestroyedWithoutCallbacks) {
    GameObject* hidden = nullptr;
    Template templ = [&](Scene& scene) -> GameObject& {
        hidden = &scene.CreateObject("Hidden");
        AddProbe(*hidden, "hidden", &journal);
        // The probe is added while the object is still active and yet is not awoken, because the
        // template switches the object off before it ends.
        hidden->SetActive(false);
        return *hidden;
    };
    Object::Instantiate(templ);
    Ref<GameObject> ref(hidden);
    Object::Destroy(hidden);
    engine.RunFrame();
    // A component that was not awoken gets no OnDestroy either, although its object is removed as
    // usual.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(ref);
}

TEST_F(HookOrderTest, DestroyingOthersDuringUpdateSkipsThemAndKeepsTheWalkGoing) {
    Scene& scene = engine.scene();
    std::vector<Probe*> probes;
    // The order of creation is the order of the update walk: A, B, C, D.
    for (const char* name : {"A", "B", "C", "D"}) {
        probes.push_back(&AddProbe(scene.CreateObject(name), name, &journal));
        probes.back()->recordFrames = true;
    }
    engine.RunFrame();
    Take();
    // B removes D (later in the walk) and A (already updated); C is destroyed at once by A.
    probes[1]->actions["Update"] = [&](Probe&) {
        Object::Destroy(&probes[3]->gameObject());
        Object::Destroy(&probes[0]->gameObject());
    };
    Ref<Probe> c(probes[2]);
    bool cEmptyAtOnce = false;
    // A acts first, although its action is set last. When the walk gets to C it is already gone,
    // and D is skipped because B has queued it.
    probes[0]->actions["Update"] = [&](Probe&) {
        Object::DestroyImmediate(&probes[2]->gameObject());
        cEmptyAtOnce = !c;
    };
    engine.RunFrame();
    // A probe writes its line before its action runs, so A.Update comes ahead of C's two lines. A
    // is missing from LateUpdate because B queued it in between. At the end of the frame the queue
    // goes in the order of the Destroy calls, D before A, with both OnDisable lines before either
    // OnDestroy.
    EXPECT_EQ(Take(), (Journal{"A.Update", "C.OnDisable", "C.OnDestroy", "B.Update", "B.LateUpdate",
                               "D.OnDisable", "A.OnDisable", "D.OnDestroy", "A.OnDestroy"}));
    EXPECT_TRUE(cEmptyAtOnce) << "a handle reads empty as soon as its target is destroyed";
    EXPECT_FALSE(c);
    EXPECT_EQ(scene.objectCount(), 1u);
    // B's action reaches through the pointers to D and A, which no longer exist, so it must be
    // removed before another frame runs.
    probes[1]->actions.clear();
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"B.Update", "B.LateUpdate"}));
}

TEST_F(HookOrderTest, ObjectDestroyingItselfInUpdateSkipsItsLaterComponents) {
    GameObject& object = engine.scene().CreateObject("Self");
    Probe& first = AddProbe(object, "first", &journal);
    // Frames are recorded so that an Update of the second probe would show in the list.
    AddProbe(object, "second", &journal).recordFrames = true;
    engine.RunFrame();
    Take();
    first.actions["Update"] = [](Probe& self) { Object::Destroy(&self.gameObject()); };
    engine.RunFrame();
    // Neither second.Update nor second.LateUpdate appears: a queued object gets no further frame
    // hooks, not even in the frame that queued it.
    EXPECT_EQ(Take(),
              (Journal{"first.OnDisable", "second.OnDisable", "first.OnDestroy", "second.OnDestroy"}));
}

// Destroys its own object, at once, as soon as it is awoken.
class SelfDestroyer : public Component {
public:
    // The journal comes through the constructor because Awake may run before AddComponent returns,
    // too early for it to be set afterwards.
    explicit SelfDestroyer(Journal* journal) : _journal(journal) {}

protected:
    void Awake() override {
        _journal->push_back("SelfDestroyer.Awake");
        // The object goes while AddComponent, further up the call stack, is still working on this
        // component.
        Object::DestroyImmediate(&gameObject());
    }
    // Present so that a wrong call would leave a line; the expected list has none.
    void OnEnable() override { _journal->push_back("SelfDestroyer.OnEnable"); }
    void OnDestroy() override { _journal->push_back("SelfDestroyer.OnDestroy"); }

private:
    Journal* _journal;
};

// Memory is never freed under a callback that is still running: each case destroys at once,
// from inside a hook, something the caller of that hook is still holding.
TEST_F(HookOrderTest, DestroyingAtOnceFromInsideAHookNeverPullsMemoryFromUnderItsCaller) {
    struct Case {
        const char* what;
        std::function<void()> run;
        Journal expected;
    };
    std::vector<Case> cases{
        {"a component added between frames destroys its own object in Awake",
         [&] { engine.scene().CreateObject("SelfDestroying").AddComponent<SelfDestroyer>(&journal); },
         {"SelfDestroyer.Awake", "SelfDestroyer.OnDestroy"}},
        {"a template destroys an object it has just created",
         [&] {
             Template templ = [&](Scene& scene) -> GameObject& {
                 GameObject& root = scene.CreateObject("Root");
                 GameObject& doomed = scene.CreateObject("Doomed", &root.transform());
                 AddProbe(doomed, "doomed", &journal);
                 // Destroyed before the template ends, so its probe was not yet awoken and leaves
                 // no line.
                 Object::DestroyImmediate(&doomed);
                 // Adding to the root afterwards shows that the parent is still usable without its
                 // child.
                 AddProbe(root, "root", &journal);
                 return root;
             };
             Object::Instantiate(templ);
         },
         {"root.Awake", "root.OnEnable", "root.Start"}},
        {"OnDisable of a component switched off between frames destroys its object",
         [&] {
             GameObject& object = engine.scene().CreateObject("Switched");
             Probe& probe = AddProbe(object, "switched", &journal);
             probe.actions["OnDisable"] = [](Probe& self) { Object::DestroyImmediate(&self.gameObject()); };
             // Switching off calls OnDisable, which destroys the object. The component is already
             // off by then, so OnDestroy follows without a second OnDisable.
             probe.SetEnabled(false);
         },
         {"switched.Awake", "switched.OnEnable", "switched.OnDisable", "switched.OnDestroy"}},
        {"a component destroyed at the end of the frame destroys an object queued before it",
         [&] {
             GameObject& victim = engine.scene().CreateObject("Victim");
             AddProbe(victim, "victim", &journal);
             GameObject& killer = engine.scene().CreateObject("Killer");
             Probe& probe = AddProbe(killer, "killer", &journal);
             probe.actions["OnDestroy"] = [&](Probe&) { Object::DestroyImmediate(&victim); };
             // The victim is queued first, yet the killer's component is handled before it. Its
             // OnDestroy then destroys the victim at once while the victim still waits for its own
             // turn, and the victim must get each hook only once. Both were queued before their
             // first frame, so neither gets Start.
             Object::Destroy(&victim);
             Object::Destroy(&probe);
             engine.RunFrame();
         },
         {"victim.Awake", "victim.OnEnable", "killer.Awake", "killer.OnEnable", "killer.OnDisable",
          "killer.OnDestroy", "victim.OnDisable", "victim.OnDestroy"}},
    };
    for (const Case& c : cases) {
        c.run();
        // Gives the leftovers of a case a full frame to show up. The root of the second case gets
        // its Start here and stays in the scene, but adds no lines later because its frames are
        // not recorded.
        engine.RunFrame();
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
}

TEST_F(HookOrderTest, AComponentThatDestroysItsObjectInAwakeIsNeverEnabled) {
    Template templ = [&](Scene& scene) -> GameObject& {
        GameObject& object = scene.CreateObject("Short");
        Probe& probe = AddProbe(object, "short", &journal);
        // The sibling was not yet awoken when the object went, so it leaves no lines at all. This
        // probe gets OnDestroy without OnDisable because it had not been enabled.
        probe.actions["Awake"] = [](Probe& self) { Object::DestroyImmediate(&self.gameObject()); };
        AddProbe(object, "sibling", &journal);
        return object;
    };
    // Instantiate still returns a reference, but to an object that is already destroyed, as the
    // handle made from it reports.
    GameObject& object = Object::Instantiate(templ);
    Ref<GameObject> ref(object);
    EXPECT_FALSE(ref);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"short.Awake", "short.OnDestroy"}));

    // The same between frames: AddComponent awakes at once and must not touch freed memory.
    GameObject& later = engine.scene().CreateObject("Later");
    Probe& first = AddProbe(later, "first", &journal);
    // The first OnEnable has passed by now, inside AddProbe, so the component is switched off and
    // on again to reach this action. This time OnDisable does precede OnDestroy: a component
    // counts as enabled while its OnEnable runs.
    first.actions["OnEnable"] = [](Probe& self) { Object::DestroyImmediate(&self.gameObject()); };
    first.SetEnabled(false);
    first.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"first.Awake", "first.OnEnable", "first.OnDisable", "first.OnEnable",
                               "first.OnDisable", "first.OnDestroy"}));
}

TEST_F(HookOrderTest, NothingComesBackToLifeWhileItIsBeingDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Probe&)> destroy;
    };
    std::vector<Case> cases{
        {"object destroyed at the end of the frame", [](Probe& p) { Object::Destroy(&p.gameObject()); }},
        {"object destroyed at once", [](Probe& p) { Object::DestroyImmediate(&p.gameObject()); }},
        {"component destroyed at the end of the frame", [](Probe& p) { Object::Destroy(&p); }},
        {"component destroyed at once", [](Probe& p) { Object::DestroyImmediate(&p); }},
    };
    for (const Case& c : cases) {
        GameObject& object = engine.scene().CreateObject("Reviving");
        Probe& probe = AddProbe(object, "p", &journal);
        engine.RunFrame();
        Take();
        // Its OnDisable tries to switch it, and its object, back on.
        probe.actions["OnDisable"] = [](Probe& self) {
            // Each switch goes off before it goes on, so that the second call would be a real
            // change. If either took effect, the list would hold extra OnEnable or OnDisable
            // lines.
            self.SetEnabled(false);
            self.SetEnabled(true);
            self.gameObject().SetActive(false);
            self.gameObject().SetActive(true);
        };
        c.destroy(probe);
        // Carries out the queued cases; for the immediate ones it shows that no hook comes later.
        engine.RunFrame();
        EXPECT_EQ(Take(), (Journal{"p.OnDisable", "p.OnDestroy"})) << c.what;
        // The component cases leave the object behind. It is removed so that the next case starts
        // without another object of this name.
        if (GameObject* left = GameObject::Find("Reviving"))
            Object::DestroyImmediate(left);
    }
}

TEST_F(HookOrderTest, DelayedDestroyWaitsForScaledTime) {
    struct Case {
        float scale;
        int framesLater;  // 0: still alive after ten seconds
    };
    // At sixty frames a second, 0.5 s of game time is 30 frames at normal speed, 60 at half speed
    // and 15 at double speed. At scale zero game time stands still and the delay does not end.
    for (Case c : {Case{1.0f, 30}, Case{0.5f, 60}, Case{2.0f, 15}, Case{0.0f, 0}}) {
        GameObject& object = engine.scene().CreateObject("Delayed");
        Probe& probe = AddProbe(object, "delayed", &journal);
        int destroyedIn = 0;
        probe.actions["OnDestroy"] = [&](Probe&) { destroyedIn = Time::frameCount() - startFrame; };
        Time::SetTimeScale(c.scale);
        // One frame runs at the new scale before the delay is requested, and the count begins
        // after it.
        engine.RunFrame();
        startFrame = Time::frameCount();
        Object::Destroy(&object, 0.5f);
        // Long enough for the slowest case. It also has to end at scale zero, so it cannot be
        // measured in scaled time.
        engine.RunFor(10.0);
        EXPECT_EQ(destroyedIn, c.framesLater) << "scale " << c.scale;
        // At scale zero the object is still alive and must go within this pass, because its action
        // writes to a local of the loop body.
        if (c.framesLater == 0) {
            Object::Destroy(&object);
            engine.RunFrame();
        }
        Take();
    }
}

TEST_F(HookOrderTest, AnObjectDestroyedBeforeItsDelayIsDestroyedOnce) {
    GameObject& object = engine.scene().CreateObject("Twice");
    AddProbe(object, "twice", &journal);
    // Both requests name the same object. The second ends it in the first frame, and when the 0.1
    // s of the first run out, about six frames in, there must be nothing left to destroy.
    Object::Destroy(&object, 0.1f);
    Object::Destroy(&object);
    engine.RunFor(1.0);
    Journal seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "twice.OnDestroy"), 1);
}

// Which hook throws, and what makes the engine call it.
struct FaultCase {
    // Also the key in the probe's set of throwing hooks, a part of the expected log text and the
    // name of the generated test.
    const char* hook;
    std::function<void(Engine&, GameObject&)> trigger;
};

class FaultyHookTest : public HookOrderTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyHookTest, ThrowingHookIsLoggedWithTypeAndObjectAndEverythingElseStillRuns) {
    const FaultCase& fault = GetParam();
    GameObject* faulty = nullptr;
    Probe* bad = nullptr;
    Template templ = [&](Scene& scene) -> GameObject& {
        faulty = &scene.CreateObject("Faulty");
        bad = &AddProbe(*faulty, "bad", &journal);
        // Only this probe throws. Its neighbour on the same object and the probe on another object
        // show that the fault stops neither the rest of the object nor the rest of the walk.
        bad->throwIn.insert(fault.hook);
        AddProbe(*faulty, "neighbour", &journal);
        AddProbe(scene.CreateObject("Other"), "other", &journal);
        // Update and LateUpdate leave no lines by default, and the counts below need them.
        for (Probe* probe : scene.FindObjectsOfType<Probe>(true))
            probe->recordFrames = true;
        return *faulty;
    };
    // Errors logged earlier may already be in the count, so only the difference is tested.
    const size_t errorsBefore = Debug::ErrorCount();
    Object::Instantiate(templ);
    // For Awake and OnEnable the trigger does nothing, since Instantiate has already called both
    // hooks by this point.
    fault.trigger(engine, *faulty);
    EXPECT_EQ(Debug::ErrorCount(), errorsBefore + 1);

    Journal seen = Take();
    const std::string hook = fault.hook;
    // The throwing probe has a line too, because it writes before it throws. The inner parentheses
    // matter: "." + hook makes a std::string first, whereas label + "." would add two char
    // pointers, which does not compile.
    for (const char* label : {"bad", "neighbour", "other"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), label + ("." + hook)), 1) << label << " " << hook;

    // Taking the lines empties the log, so all the checks below use this one result.
    std::vector<std::string> errors = LogLinesWith("Probe." + hook);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Faulty'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bad failed in " + hook), std::string::npos) << errors[0];

    // The loop goes on and the faulty component keeps its place (unless it was being destroyed).
    if (hook != "OnDestroy" && hook != "OnApplicationQuit") {
        int before = bad->updates;
        engine.RunFrame();
        EXPECT_EQ(bad->updates, before + 1);
    }
}

// Has the signature of a trigger, so it can stand beside the lambdas; the object is not needed.
void NextFrame(Engine& engine, GameObject&) {
    engine.RunFrame();
}

INSTANTIATE_TEST_SUITE_P(EveryHook, FaultyHookTest,
                         ::testing::Values(FaultCase{"Awake", [](Engine&, GameObject&) {}},
                                           FaultCase{"OnEnable", [](Engine&, GameObject&) {}},
                                           FaultCase{"Start", NextFrame}, FaultCase{"Update", NextFrame},
                                           FaultCase{"LateUpdate", NextFrame},
                                           FaultCase{"OnDisable",
                                                     [](Engine& e, GameObject& faulty) {
                                                         // The first frame gets Start and the first Update
                                                         // over with. Both objects are then switched off,
                                                         // which gives each probe one OnDisable, and on
                                                         // again, because the test goes on to expect another
                                                         // Update from the faulty one.
                                                         e.RunFrame();
                                                         GameObject& other = *GameObject::Find("Other");
                                                         faulty.SetActive(false);
                                                         other.SetActive(false);
                                                         faulty.SetActive(true);
                                                         other.SetActive(true);
                                                     }},
                                           FaultCase{"OnDestroy",
                                                     [](Engine& e, GameObject& faulty) {
                                                         e.RunFrame();
                                                         // Destroy only queues the objects; OnDestroy runs at
                                                         // the end of the second frame, so it is over when
                                                         // the trigger returns.
                                                         Object::Destroy(&faulty);
                                                         Object::Destroy(GameObject::Find("Other"));
                                                         e.RunFrame();
                                                     }},
                                           FaultCase{"OnApplicationFocus",
                                                     [](Engine& e, GameObject&) {
                                                         e.RunFrame();
                                                         // A single loss of focus, so each probe gets one
                                                         // call.
                                                         e.Focus(false);
                                                     }},
                                           FaultCase{"OnApplicationQuit",
                                                     [](Engine& e, GameObject&) {
                                                         e.RunFrame();
                                                         e.Quit();
                                                     }}),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                             // A test name may hold only letters, digits and underscores and must
                             // be unique, which the hook names satisfy.
                             return std::string(param.param.hook);
                         });

}  // namespace
}  // namespace Pelotrix
