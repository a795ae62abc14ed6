/*
 * Checks three ways for a component class to publish its current instance: the latest one wins,
 * the first one stays and later ones remove their object, or the first one stays and also survives
 * scene loads. Small components are created in a real Engine, and frames are run by hand because
 * destruction and loads asked of SceneManager take effect when a frame runs, not at the call.
 * Probes write their callbacks to a journal, which shows the order of events around a removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PersistentSingleton.h"
#include "foundation/Singleton.h"
#include "foundation/StaticInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/SceneManager.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::Probe;

// Each class passes itself to the holder template and so gets an Instance of its own; Board, Sound
// and Levels do not disturb one another.
class Board : public Utils::StaticInstance<Board> {};
class Sound : public Utils::Singleton<Sound> {
public:
    // Records what IsInstance said during Awake, so a test can later tell whether this object was
    // accepted as the instance.
    bool ownsTheInstance = false;

protected:
    void Awake() override {
        // The base has to run first, because its Awake settles who the instance is. Asking
        // IsInstance before that would give an answer from before the registration.
        Singleton::Awake();
        ownsTheInstance = IsInstance();
    }
};
class Levels : public Utils::PersistentSingleton<Levels> {};

class InstanceHoldersTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }
    // The object is created active, so the component's Awake has already run when the reference is
    // returned. Tests therefore check Instance right after Spawn without running a frame.
    template <typename T>
    T& Spawn(const std::string& name, Transform* parent = nullptr) {
        return engine.scene().CreateObject(name, parent).AddComponent<T>();
    }

    Engine engine;
    Journal journal;
};

TEST_F(InstanceHoldersTest, StaticInstanceHoldsTheLatestCreatedAndReadsAbsentOnceDestroyed) {
    EXPECT_EQ(Board::Instance(), nullptr);
    GameObject& hidden = engine.scene().CreateObject("Hidden");
    // Deactivated before the component is added, which holds back Awake and with it the
    // registration.
    hidden.SetActive(false);
    Board& waiting = hidden.AddComponent<Board>();
    EXPECT_EQ(Board::Instance(), nullptr) << "registered at creation, which waits for activation";
    hidden.SetActive(true);
    EXPECT_EQ(Board::Instance(), &waiting);

    Board& newer = Spawn<Board>("Newer");
    EXPECT_EQ(Board::Instance(), &newer);
    EXPECT_NE(GameObject::Find("Hidden"), nullptr) << "a plain static instance never removes others";

    // Destroy waits for the frame. Afterwards Instance is null and does not fall back to the older
    // Board, which still exists.
    Object::Destroy(&newer.gameObject());
    engine.RunFrame();
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST_F(InstanceHoldersTest, ApplicationQuitEmptiesTheInstanceBeforeObjectsAreDestroyed) {
    Spawn<Board>("Board");
    Probe& watcher = AddProbe(engine.scene().CreateObject("Watcher"), "watcher", &journal);
    // A marker that is not null and is never dereferenced. Finding null afterwards proves that the
    // callback ran and that Instance was already empty then.
    Board* seenOnDestroy = reinterpret_cast<Board*>(1);
    watcher.actions["OnDestroy"] = [&](Probe&) { seenOnDestroy = Board::Instance(); };
    engine.RunFrame();
    engine.Quit();
    EXPECT_EQ(seenOnDestroy, nullptr);
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(InstanceHoldersTest, SingletonDuplicateRemovesItsObjectAndLeavesTheInstance) {
    Sound& first = Spawn<Sound>("First");
    EXPECT_TRUE(first.ownsTheInstance);
    GameObject& duplicateObject = engine.scene().CreateObject("Duplicate");
    // Added before the Sound, so its Awake and OnEnable are in the journal before the duplicate
    // condemns the object.
    AddProbe(duplicateObject, "neighbour", &journal);
    Sound& duplicate = duplicateObject.AddComponent<Sound>();
    // The Ref turns false once the component is destroyed, whereas the plain reference may be read
    // only until the next frame runs.
    Ref<Sound> duplicateRef(duplicate);
    EXPECT_FALSE(duplicate.ownsTheInstance);
    EXPECT_EQ(Sound::Instance(), &first);
    engine.RunFrame();
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr) << "the duplicate's whole object goes";
    EXPECT_EQ(journal, (Journal{"neighbour.Awake", "neighbour.OnEnable", "neighbour.OnDisable",
                                "neighbour.OnDestroy"}))
        << "the duplicate's object never starts";
    EXPECT_EQ(Sound::Instance(), &first);

    // Once the instance is gone the next one takes its place.
    Object::Destroy(&first.gameObject());
    // The place becomes free only when the frame has destroyed the first one, so the next Sound is
    // created after it.
    engine.RunFrame();
    EXPECT_EQ(Sound::Instance(), nullptr);
    Sound& next = Spawn<Sound>("Next");
    EXPECT_EQ(Sound::Instance(), &next);
}

TEST_F(InstanceHoldersTest, OfTwoSingletonsBuiltInOneStepTheFirstInCreationOrderStays) {
    // The root object is created first but receives its Sound last. It still becomes the instance,
    // so the order of the objects decides and not the order in which the components were added.
    Template twoManagers = [](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Managers");
        scene.CreateObject("Second", &root.transform()).AddComponent<Sound>();
        scene.CreateObject("Third").AddComponent<Sound>();
        root.AddComponent<Sound>();
        return root;
    };
    GameObject& root = Object::Instantiate(twoManagers);
    EXPECT_EQ(Sound::Instance(), root.GetComponent<Sound>());
    engine.RunFrame();
    // The Sounds on Second and Third are both gone. Second was a child of the root, and its
    // removal leaves the root in place.
    EXPECT_EQ(engine.scene().FindObjectsOfType<Sound>().size(), 1u);
    EXPECT_EQ(GameObject::Find("Managers"), &root);
}

TEST_F(InstanceHoldersTest, ASceneLoadedAgainRegistersItsNewInstances) {
    engine.RegisterScene(3, [](Scene& scene) {
        scene.CreateObject("SoundManager").AddComponent<Sound>();
        scene.CreateObject("Board").AddComponent<Board>();
    });
    engine.LoadSceneNow(3);
    Ref<Sound> oldSound(Sound::Instance());
    ASSERT_TRUE(oldSound);
    // Loading the same scene again replaces a live Sound with a new one. The new one must not take
    // itself for a duplicate of the Sound that is leaving.
    SceneManager::LoadScene(3);
    engine.RunFrame();
    EXPECT_FALSE(oldSound);
    ASSERT_NE(Sound::Instance(), nullptr);
    EXPECT_TRUE(Sound::Instance()->ownsTheInstance);
    EXPECT_NE(Board::Instance(), nullptr);
    // One more frame would carry out a pending self-removal, so a Sound still present after it is
    // there to stay.
    engine.RunFrame();
    EXPECT_EQ(engine.scene().FindObjectsOfType<Sound>().size(), 1u);
}

class PersistentSingletonTest : public InstanceHoldersTest {
protected:
    void SetUp() override {
        InstanceHoldersTest::SetUp();
        // Scene 0 and 1 each carry a level manager under a root with other scene content.
        for (int index : {0, 1}) {
            // index is captured by value because the function runs at load time, after the loop
            // variable is gone.
            engine.RegisterScene(index, [this, index](Scene& scene) {
                GameObject& root = scene.CreateObject("Root" + std::to_string(index));
                // The manager sits below a root on purpose: surviving a load then depends on the
                // root being kept, not just the manager's own object.
                scene.CreateObject("LevelManager", &root.transform()).AddComponent<Levels>();
                AddProbe(scene.CreateObject("Content" + std::to_string(index)), "content", &journal);
            });
        }
        engine.RegisterScene(2, [](Scene& scene) { scene.CreateObject("Empty"); });
    }
    // Names of the root objects in scene order, which shows at a glance what outlived a load.
    std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (GameObject* object : engine.scene().RootObjects())
            names.push_back(object->name);
        return names;
    }
};

TEST_F(PersistentSingletonTest, TheFirstInstanceSurvivesLoadsAndLaterDuplicatesRemoveThemselves) {
    engine.LoadSceneNow(0);
    Levels* first = Levels::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().transform().root().gameObject().keepAcrossLoads());

    SceneManager::LoadScene(1);
    engine.RunFrame();
    EXPECT_EQ(Levels::Instance(), first);
    engine.RunFrame();  // the duplicate of scene 1 goes at the end of its first frame
    EXPECT_EQ(Levels::Instance(), first);
    EXPECT_EQ(engine.scene().FindObjectsOfType<Levels>().size(), 1u);
    // The duplicate's root is scene content: it is not kept across the next load.
    GameObject* root1 = GameObject::Find("Root1");
    ASSERT_NE(root1, nullptr);
    EXPECT_FALSE(root1->keepAcrossLoads());

    SceneManager::LoadScene(2);
    engine.RunFrame();
    EXPECT_EQ(Levels::Instance(), first);
    // Root0 was kept with the manager below it. Content0, Root1 and Content1 went with their
    // scenes.
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Root0", "Empty"}));
}

TEST_F(PersistentSingletonTest, AfterTheInstanceIsDestroyedTheNextSceneRegistersItsOwn) {
    engine.LoadSceneNow(0);
    // Removes the whole kept root, not just the manager, so nothing of scene 0 is left over for
    // the check at the end.
    Object::Destroy(&Levels::Instance()->gameObject().transform().root().gameObject());
    engine.RunFrame();
    EXPECT_EQ(Levels::Instance(), nullptr);
    SceneManager::LoadScene(1);
    engine.RunFrame();
    ASSERT_NE(Levels::Instance(), nullptr);
    EXPECT_EQ(Levels::Instance()->gameObject().transform().root().gameObject().name, "Root1");
    SceneManager::LoadScene(2);
    engine.RunFrame();
    // The replacement is persistent in its turn: Root1 has now survived a load as Root0 would
    // have.
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Root1", "Empty"}));
}

}  // namespace
}  // namespace Pelotrix
