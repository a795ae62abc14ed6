/*
 * Runs a seeded random mix of scene changes and checks that components still get their hooks in a
 * lawful order. Chaos makes the changes, both between frames and from inside the hooks and
 * routines of Tracked components, so one change can set off others while it is still under way.
 * Each Tracked notes its progress in a Record held by Chaos, which outlives the component and
 * keeps the first broken rule. The tree's links and activity are checked after each frame, and the
 * records are judged once the engine has shut down.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace Pelotrix {
namespace {

// What one component has been through; kept outside the component, which is freed.
struct Record {
    bool awoken = false;
    bool enabled = false;  // between OnEnable and OnDisable
    bool started = false;
    bool destroyed = false;
    std::string problem;  // the first broken rule, if any
};

class Tracked;

// Random changes to the scene, made between frames and from inside the components' own hooks.
struct Chaos {
    std::mt19937 rng;
    std::vector<Record> records;
    std::vector<Ref<GameObject>> objects;
    int operations = 0;

    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
    // Clears out handles of destroyed objects first, so whatever is drawn is alive at that moment.
    // Null means that no tracked object is left.
    GameObject* AnyObject() {
        std::erase_if(objects, [](const Ref<GameObject>& ref) { return !ref; });
        if (objects.empty())
            return nullptr;
        return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)].Get();
    }
    void AddTracked(GameObject& object);
    void Spawn();
    void Act();
};

// Lets components reach the running test's state. It must be set before the engine creates
// components and stay set until the engine is gone, because hooks also run during shutdown.
Chaos* chaos = nullptr;

class Tracked : public Component {
public:
    explicit Tracked(size_t id) : _id(id) {}

protected:
    void Awake() override {
        Check(!r().awoken, "Awake twice");
        // The record is updated before MaybeAct, as in the other hooks, because the action may
        // switch off or destroy this very component and run its next hook at once. For the same
        // reason MaybeAct is the last step.
        r().awoken = true;
        MaybeAct();
    }
    void OnEnable() override {
        Check(r().awoken && !r().enabled && !r().destroyed, "OnEnable out of turn");
        Check(enabled() && gameObject().activeInHierarchy(), "OnEnable while off");
        r().enabled = true;
        MaybeAct();
    }
    void Start() override {
        Check(r().enabled && !r().started, "Start out of turn");
        r().started = true;
        MaybeAct();
    }
    void Update() override {
        Check(r().enabled && r().started && !r().destroyed, "Update out of turn");
        Check(enabled() && gameObject().activeInHierarchy(), "Update while off");
        MaybeAct();
    }
    void LateUpdate() override { Check(r().enabled && r().started, "LateUpdate out of turn"); }
    void OnDisable() override {
        Check(r().enabled && !r().destroyed, "OnDisable out of turn");
        r().enabled = false;
        MaybeAct();
    }
    // Takes no random action, unlike OnDisable.
    void OnDestroy() override {
        Check(r().awoken && !r().enabled && !r().destroyed, "OnDestroy out of turn");
        r().destroyed = true;
    }

private:
    // Looked up anew on each use: an action inside a hook can add records and make the vector
    // move, so a kept reference could dangle.
    Record& r() { return chaos->records[_id]; }
    void Check(bool ok, const char* rule) {
        if (!ok && r().problem.empty())
            r().problem = rule;
    }
    void MaybeAct() {
        if (chaos->Chance(15))
            chaos->Act();
    }
    // Runs without end and mixes frame and timed waits. The check after each wait is the point: a
    // routine must not be resumed while its owner is off or destroyed.
    Routine Pulse() {
        for (;;) {
            if (chaos->Chance(50))
                co_await NextFrame();
            else
                co_await WaitSeconds(0.05f);
            Check(isActiveAndEnabled() && !r().destroyed, "routine stepped while its owner was off");
            if (chaos->Chance(10))
                chaos->Act();
        }
    }
    friend struct Chaos;
    size_t _id;
};

void Chaos::AddTracked(GameObject& object) {
    size_t id = records.size();
    // The record must exist before AddComponent, since Awake may run inside that call and looks up
    // its record by id.
    records.emplace_back();
    object.AddComponent<Tracked>(id);
}

void Chaos::Spawn() {
    GameObject* parent = Chance(50) ? AnyObject() : nullptr;
    if (Chance(30)) {
        Template tree = [this](Scene& scene) -> GameObject& {
            GameObject& root = scene.CreateObject("TreeRoot");
            AddTracked(root);
            GameObject& child = scene.CreateObject("TreeChild", &root.transform());
            AddTracked(child);
            if (Chance(30))
                child.SetActive(false);
            objects.emplace_back(&root);
            objects.emplace_back(&child);
            return root;
        };
        Object::Instantiate(tree, parent != nullptr ? &parent->transform() : nullptr);
        return;
    }
    GameObject& object = GameObject::Create("Loose", parent != nullptr ? &parent->transform() : nullptr);
    // Registered before the component is added, so that actions from its first hooks can already
    // hit this object.
    objects.emplace_back(&object);
    AddTracked(object);
    if (Chance(30))
        AddTracked(object);
}

void Chaos::Act() {
    // Once the limit is passed, Act changes nothing more and the remaining frames just run on. The
    // test itself makes 400 * 3 = 1200 direct calls, so most of the limit is left for hooks and
    // routines.
    if (++operations > 20000)
        return;  // bounds the cascade of actions that cause actions
    int pick = std::uniform_int_distribution<int>(0, 13)(rng);
    if (pick <= 1) {
        Spawn();
        return;
    }
    GameObject* object = AnyObject();
    if (object == nullptr)
        return;
    switch (pick) {
        case 2:
            Object::Destroy(object);
            break;
        case 3:
            Object::DestroyImmediate(object);
            break;
        case 4:
            object->SetActive(!object->activeSelf());
            break;
        case 5:
        // Two case labels share this action, which doubles its chance to 2 in 14; routines below
        // are weighted the same way.
        case 6:
            if (auto* tracked = object->GetComponent<Tracked>())
                tracked->SetEnabled(!tracked->enabled());
            break;
        case 7:
            if (auto* tracked = object->GetComponent<Tracked>())
                Object::Destroy(tracked);
            break;
        case 8: {
            GameObject* other = AnyObject();
            // The other object may lie in this one's own subtree, which also tries the refusal in
            // SetParent.
            object->transform().SetParent(other != nullptr && Chance(70) ? &other->transform() : nullptr);
            break;
        }
        case 9:
            // During the delay the object stays open to other actions, which may destroy it before
            // its time is up.
            Object::Destroy(object, 0.05f);
            break;
        case 10:
        case 11:
            // Pulse demands an active and enabled owner, so it is started only on one that is both
            // at this moment.
            if (auto* tracked = object->GetComponent<Tracked>();
                tracked != nullptr && tracked->isActiveAndEnabled())
                tracked->StartRoutine(tracked->Pulse());
            break;
        case 12:
            if (auto* tracked = object->GetComponent<Tracked>())
                tracked->StopAllRoutines();
            break;
        default:
            // Keeps scene loads rare, about 1 action in 70 (1/14 * 1/5), so that trees have time
            // to grow between them.
            if (Chance(20))
                SceneManager::LoadScene(std::uniform_int_distribution<int>(0, 1)(rng));
            else
                Object::DontDestroyOnLoad(object);
            break;
    }
}

// Thousands of random creations, destructions, toggles, moves, routines and scene loads, many
// made from inside the hooks and routines they disturb: every component still sees its hooks
// in a lawful order, its routines step only while it is active and enabled, and at the end
// every awoken one has been destroyed exactly once.
// Every live object's activity follows from its own flag and its parent's, and parent and
// child links agree.
void ExpectConsistentHierarchy(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            Transform* parent = object->transform().parent();
            // Looking one level up is enough: the walk goes from the roots down, so the parent's
            // own activity was already checked before its children were pushed.
            bool expected =
                object->activeSelf() && (parent == nullptr || parent->gameObject().activeInHierarchy());
            ASSERT_EQ(object->activeInHierarchy(), expected) << object->name;
            for (Transform* child : object->transform().children()) {
                ASSERT_EQ(child->parent(), &object->transform()) << child->gameObject().name;
                stack.push_back(&child->gameObject());
            }
        }
    }
}

class LifecycleStressTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LifecycleStressTest, RandomChangesFromInsideHooksKeepEveryComponentsHookOrder) {
    // Declared outside the engine's block so that it outlives the engine and can take the records
    // written during shutdown.
    Chaos state;
    state.rng.seed(GetParam());
    chaos = &state;
    {
        Engine engine;
        for (int index : {0, 1})
            engine.RegisterScene(index, [&state](Scene&) {
                for (int i = 0; i < 10; ++i)
                    state.Spawn();
            });
        engine.LoadSceneNow(0);
        for (int frame = 0; frame < 400; ++frame) {
            for (int i = 0; i < 3; ++i)
                state.Act();
            engine.RunFrame();
            ExpectConsistentHierarchy(engine.scene());
        }
        engine.Quit();
        // Quit must also destroy the objects that were kept across scene loads.
        EXPECT_EQ(engine.scene().objectCount(), 0u);
    }
    chaos = nullptr;

    // Guards against a run that passes because hardly anything happened.
    ASSERT_GT(state.records.size(), 200u) << "the run should have made many components";
    size_t awoken = 0;
    for (size_t id = 0; id < state.records.size(); ++id) {
        const Record& r = state.records[id];
        EXPECT_TRUE(r.problem.empty()) << "component " << id << ": " << r.problem;
        // A component whose object was never active gets no Awake, and then no OnDestroy is
        // expected either.
        if (r.awoken) {
            ++awoken;
            EXPECT_TRUE(r.destroyed) << "component " << id << " was awoken but never destroyed";
        }
    }
    EXPECT_GT(awoken, 100u);
}

// The upper end is left out, so the seeds are 1 to 20, each a separate test that can be rerun
// alone.
INSTANTIATE_TEST_SUITE_P(Seeds, LifecycleStressTest, ::testing::Range(1u, 21u));

}  // namespace
}  // namespace Pelotrix
