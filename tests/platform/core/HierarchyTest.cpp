/*
 * Checks the object tree: handles to destroyed objects, instantiation from templates, searches
 * through children, ancestors and the scene, and the arithmetic between local and world placement.
 * Tests build small trees with the fixture's Create, and probes write their life cycle calls into
 * a Journal whose exact order is compared. Object::Destroy needs a frame of the engine before its
 * effect is checked, while DestroyImmediate, activation and reparenting are checked straight after
 * the call. The later tests read world values so that something is kept, change the tree, and hold
 * the next read against a matrix rebuilt from local values alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Probe.h"
#include "platform/core/Transform.h"

namespace Pelotrix {
namespace {

using Testing::AddProbe;
using Testing::Journal;
using Testing::LogLinesWith;
using Testing::Probe;

// Slack for float rounding, applied to each component on its own.
constexpr float kTolerance = 1e-4f;

// The text in what is added to a failure, so a check inside a loop can name its step.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Same rotation: q and -q are one rotation, so compare by the absolute dot product.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // For unit quaternions this is the cosine of half the angle between the two rotations. Both
    // arguments must have unit length, or the result misses 1 even for equal rotations. Near 1 the
    // cosine is flat, so the tolerance of 1e-4 lets through an angle of about 1.6 degrees.
    float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, kTolerance);
}

class HierarchyTest : public ::testing::Test {
protected:
    // Drops the log lines left by earlier tests, so that a test counting messages sees only its
    // own.
    void SetUp() override { Debug::TakeLines(); }
    GameObject& Create(const char* name, GameObject* parent = nullptr) {
        // Without a parent the object becomes a root of the engine's scene.
        return engine.scene().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    }

    Engine engine;
    Journal journal;
};

TEST_F(HierarchyTest, HandlesReadEmptyOnceTheirTargetIsDestroyed) {
    GameObject& root = Create("Root");
    GameObject& child = Create("Child", &root);
    Probe& probe = AddProbe(child, "probe", &journal);
    GameObject& survivor = Create("Survivor");

    // The first four handles point into the tree under Root: an object, a component, the same
    // component seen as its base class, and a Transform. They must empty together, while the one
    // to Survivor must not.
    Ref<GameObject> rootRef(root);
    Ref<Probe> probeRef(probe);
    // Made from the other handle and not from the probe, yet it must compare equal to it and empty
    // along with it.
    Ref<Component> asComponent = probeRef;
    Ref<Transform> childTransform(child.transform());
    Ref<GameObject> survivorRef(survivor);
    EXPECT_EQ(probeRef.Get(), &probe);
    EXPECT_TRUE(asComponent == probeRef);

    // Takes the child and its components along with the root; the frame that follows carries the
    // destruction out.
    Object::Destroy(&root);
    engine.RunFrame();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asComponent);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(probeRef == nullptr);
    EXPECT_EQ(survivorRef.Get(), &survivor);

    // New objects may reuse the freed slots; the old handles stay empty.
    for (int i = 0; i < 8; ++i)
        AddProbe(Create("Reuse"), "reuse", &journal);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
}

TEST_F(HierarchyTest, DestroyImmediateEmptiesHandlesAtOnce) {
    GameObject& object = Create("Gone");
    Probe& probe = AddProbe(object, "probe", &journal);
    Ref<Probe> ref(probe);
    // No frame runs after this: the handle is empty and OnDisable and OnDestroy are in the
    // journal, in that order, when the call returns.
    Object::DestroyImmediate(&object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(HierarchyTest, TheTransformCannotBeDestroyedOnItsOwn) {
    GameObject& object = Create("Object");
    // An object keeps its Transform for life, so the request is refused with one log line and the
    // object stays.
    Object::Destroy(&object.transform());
    engine.RunFrame();
    EXPECT_EQ(LogLinesWith("Cannot destroy the Transform of 'Object'").size(), 1u);
    EXPECT_EQ(GameObject::Find("Object"), &object);
}

// A template: a root "Crate" at local (1, 0, 0) with a child "Lid" one unit above it.
GameObject& Crate(Scene& scene) {
    // A template is a function that builds its tree in the given scene and returns the root.
    // Instantiate places that root, and the lid follows as its child.
    GameObject& root = scene.CreateObject("Crate");
    root.transform().localPosition = {1, 0, 0};
    GameObject& lid = scene.CreateObject("Lid", &root.transform());
    lid.transform().localPosition = {0, 1, 0};
    return root;
}

TEST_F(HierarchyTest, InstantiateWithPositionRotationAndParentPlacesTheRootInWorldSpace) {
    GameObject& holder = Create("Holder");
    holder.transform().localPosition = {10, 0, 0};
    // With the holder moved and turned, mixing up world and local values would show: taken as
    // local, (3, 4, 5) would end up at (15, 4, -3) in the world.
    holder.transform().localRotation = Quaternion::Euler(0, 90, 0);
    // An older child, so the crate must be appended after it, at sibling index 1.
    Create("FirstChild", &holder);

    Quaternion turn = Quaternion::Euler(0, 0, 90);
    GameObject& crate = Object::Instantiate(Crate, Vector3{3, 4, 5}, turn, &holder.transform());
    EXPECT_EQ(crate.transform().parent(), &holder.transform());
    EXPECT_EQ(crate.transform().GetSiblingIndex(), 1);
    // The position passed in replaces the template's own (1, 0, 0).
    ExpectNear(crate.transform().position(), {3, 4, 5});
    ExpectSameRotation(crate.transform().rotation(), turn);
    // The lid keeps its place relative to the root: turned 90 degrees about z, "up" points to -x.
    ExpectNear(crate.transform().Find("Lid")->position(), {2, 4, 5});
}

TEST_F(HierarchyTest, InstantiateUnderAParentKeepsTheTemplatesLocalPlacement) {
    GameObject& holder = Create("Holder");
    holder.transform().localPosition = {0, 5, 0};
    // With no position given, the template's (1, 0, 0) is read relative to the holder at (0, 5,
    // 0), which makes (1, 5, 0) in the world.
    GameObject& crate = Object::Instantiate(Crate, &holder.transform());
    ExpectNear(crate.transform().localPosition, {1, 0, 0});
    ExpectNear(crate.transform().position(), {1, 5, 0});
    GameObject& loose = Object::Instantiate(Crate);
    EXPECT_EQ(loose.transform().parent(), nullptr);
    // A template that holds no function has nothing to build and is refused with an exception.
    EXPECT_THROW(Object::Instantiate(Template{}), std::invalid_argument);
}

TEST_F(HierarchyTest, InstantiateUnderAnInactiveParentWaitsForItsActivation) {
    GameObject& holder = Create("Holder");
    holder.SetActive(false);
    // The template creates its root without naming a parent, yet the probe's Awake must not run
    // before the root has found its place under the inactive holder.
    Template templ = [this](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Pooled");
        AddProbe(root, "pooled", &journal);
        return root;
    };
    GameObject& pooled = Object::Instantiate(templ, &holder.transform());
    EXPECT_FALSE(pooled.activeInHierarchy());
    EXPECT_TRUE(journal.empty());
    // Activation makes up for what was held back, Awake first and then OnEnable, within the call.
    holder.SetActive(true);
    EXPECT_EQ(journal, (Journal{"pooled.Awake", "pooled.OnEnable"}));
}

// A tree whose hierarchy order differs from its creation order:
//   Root (a)
//     First (b)        created last, moved to the front
//       Deep (c)
//     Second (d)
//     Hidden (e)       inactive
//       UnderHidden (f)
class LookUpTest : public HierarchyTest {
protected:
    // The objects are created in the order a, d, e, f, b, c, while the tree reads a to f from top
    // to bottom. The two orders differ on purpose, so a test can tell which of them a search
    // follows.
    void SetUp() override {
        HierarchyTest::SetUp();
        root = &Create("Root");
        GameObject& second = Create("Second", root);
        GameObject& hidden = Create("Hidden", root);
        GameObject& underHidden = Create("UnderHidden", &hidden);
        GameObject& first = Create("First", root);
        first.transform().SetAsFirstSibling();
        GameObject& deep = Create("Deep", &first);
        hidden.SetActive(false);
        std::vector<std::pair<GameObject*, std::string>> labelled{
            {root, "a"}, {&first, "b"}, {&deep, "c"}, {&second, "d"}, {&hidden, "e"}, {&underHidden, "f"}};
        // Probes are added in label order, a third order: a scene-wide result of a, d, b, c
        // therefore follows the creation of the objects and not of their components. They get no
        // journal, since these tests ask which probes are found and not what was called on them.
        for (auto& [object, label] : labelled)
            probes[label] = &AddProbe(*object, label, nullptr);
    }
    // Turns the result into letters, so a failed comparison prints something readable in place of
    // pointers.
    std::vector<std::string> Labels(const std::vector<Probe*>& found) {
        std::vector<std::string> labels;
        for (Probe* probe : found)
            labels.push_back(probe->label);
        return labels;
    }

    GameObject* root = nullptr;
    // Keyed by the letters in the tree above. An entry is not removed when a test destroys its
    // probe, so it must not be used after that.
    std::map<std::string, Probe*> probes;
};

TEST_F(LookUpTest, ChildrenAreSearchedDepthFirstInHierarchyOrder) {
    using Labels_ = std::vector<std::string>;
    // UnderHidden is switched on itself but has an inactive parent, so f drops out together with e
    // unless inactive objects are asked for.
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Probe>()), (Labels_{"a", "b", "c", "d"}));
    EXPECT_EQ(Labels(root->GetComponentsInChildren<Probe>(true)), (Labels_{"a", "b", "c", "d", "e", "f"}));
    // The search starts with the object itself, so Root finds its own a, and First, now the child
    // at index 0, finds b.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), probes["a"]);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponentInChildren<Probe>(), probes["b"]);

    GameObject& hidden = probes["e"]->gameObject();
    // Starting at the inactive object makes no exception: without the flag its own probe is not
    // found.
    EXPECT_EQ(hidden.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Probe>(true), probes["e"]);
}

TEST_F(LookUpTest, AncestorsAreSearchedFromTheObjectUpAndSkipInactiveOnesUnlessAsked) {
    // The upward search also starts with the object itself, for the Transform as well as for a
    // probe.
    EXPECT_EQ(probes["c"]->GetComponentInParent<Probe>(), probes["c"]);
    EXPECT_EQ(probes["c"]->GetComponentInParent<Transform>(), &probes["c"]->transform());

    // Remove the probes on the way up: the search climbs to the root.
    GameObject& deep = probes["c"]->gameObject();
    // The object was fetched through probe c on the line before, because c can no longer lead to
    // it once destroyed.
    Object::DestroyImmediate(probes["c"]);
    Object::DestroyImmediate(probes["b"]);
    EXPECT_EQ(deep.GetComponentInParent<Probe>(), probes["a"]);

    GameObject& underHidden = probes["f"]->gameObject();
    Object::DestroyImmediate(probes["f"]);
    EXPECT_EQ(underHidden.GetComponentInParent<Probe>(), probes["a"]) << "the inactive parent is skipped";
    EXPECT_EQ(underHidden.GetComponentInParent<Probe>(true), probes["e"]);
}

TEST_F(LookUpTest, SceneWideLookUpsFollowCreationOrderAndSkipInactiveObjects) {
    using Labels_ = std::vector<std::string>;
    // SetUp created the active objects in the order Root, Second, First, Deep. Moving First to the
    // front changed its place among its siblings but not here.
    EXPECT_EQ(Labels(Object::FindObjectsOfType<Probe>()), (Labels_{"a", "d", "b", "c"}));
    EXPECT_EQ(Labels(Object::FindObjectsOfType<Probe>(true)), (Labels_{"a", "d", "e", "f", "b", "c"}));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Deep"), &probes["c"]->gameObject());
    EXPECT_EQ(root->transform().Find("First/Deep"), &probes["c"]->transform());
    // A path from a Transform reaches inactive objects, unlike GameObject::Find, which gave null
    // for Hidden above.
    EXPECT_EQ(root->transform().Find("Hidden/UnderHidden"), &probes["f"]->transform());
    // When the last step of a path has no match the result is null, not the part that did match.
    EXPECT_EQ(root->transform().Find("First/Nothing"), nullptr);
    EXPECT_EQ(root->transform().Find("Deep"), nullptr) << "a plain name finds direct children only";
}

TEST_F(HierarchyTest, NamedLookUpsCountActiveObjectsInCreationOrder) {
    GameObject& first = Create("Slot");
    GameObject& hidden = Create("Slot");
    hidden.SetActive(false);
    GameObject& second = Create("Slot");
    Create("SlotRow");
    Create("Other");
    Scene& scene = engine.scene();
    // The number counts matches from 0 and leaves out the inactive Slot, so index 1 is the third
    // object created. An index past the last match, or below 0, gives null.
    EXPECT_EQ(scene.FindActiveByName("Slot", 0), &first);
    EXPECT_EQ(scene.FindActiveByName("Slot", 1), &second);
    EXPECT_EQ(scene.FindActiveByName("Slot", 2), nullptr);
    EXPECT_EQ(scene.FindActiveByName("Slot", -1), nullptr);
    std::vector<std::string> names;
    // Matches the start of the name, so SlotRow is included and Other is not.
    for (GameObject* object : scene.FindByPrefix("Slot"))
        names.push_back(object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Slot", "Slot", "Slot", "SlotRow"})) << "inactive ones too";
    // With the first Slot gone, the name leads to the next active one, still passing over the
    // hidden one.
    Object::Destroy(&first);
    engine.RunFrame();
    EXPECT_EQ(GameObject::Find("Slot"), &second);
}

TEST_F(HierarchyTest, WorldAndLocalConversionsComposeTranslationRotationAndScale) {
    GameObject& parent = Create("Parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quaternion::Euler(0, 90, 0);
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = Create("Child", &parent);
    child.transform().localPosition = {0, 0, 1};

    // Yaw 90 turns +z to +x; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    // Undoes the steps in reverse: 12 - 10 leaves 2 along x, turning back makes it 2 along z, and
    // halving gives 1.
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only turned. The parent's offset of 10 and its scale of 2 leave no trace, so
    // the length stays 1.
    ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // The target lies 4 above the parent, whose scale of 2 makes that a local height of 2.
    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition, {0, 2, 0});
    // To have no rotation in the world, the child must undo its parent's yaw of 90, hence the
    // local -90.
    child.transform().SetRotation(Quaternion::Identity());
    ExpectSameRotation(child.transform().localRotation, Quaternion::Euler(0, -90, 0));
}

TEST_F(HierarchyTest, EulerAnglesReadBackTheRotationTheyWereSetFrom) {
    GameObject& parent = Create("Parent");
    // The turned parent makes world and local angles differ, so setting the world angles has to
    // allow for its 45 degrees.
    parent.transform().SetLocalEulerAngles({0, 45, 0});
    GameObject& object = Create("Object", &parent);
    for (Vector3 angles : {Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{-30, 200, 5}, Vector3{89, 0, 0},
                           Vector3{0, 270, 90}, Vector3{45, 45, 45}}) {
        object.transform().SetEulerAngles(angles);
        Vector3 read = object.transform().eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        // More than one triple of angles describes the same rotation, and -30 has to come back as
        // a value from 0 up to 360. The rotations are compared, therefore, and not the angles.
        ExpectSameRotation(Quaternion::Euler(read), Quaternion::Euler(angles));
        ExpectSameRotation(object.transform().rotation(), Quaternion::Euler(angles));
    }
}

TEST_F(HierarchyTest, LookAtTurnsForwardTowardTheTarget) {
    GameObject& eye = Create("Eye");
    eye.transform().localPosition = {1, 2, 3};
    // Offsets from the eye along one axis and across all three. The first is (0, 0, 7), which must
    // give a forward of (0, 0, 1).
    for (Vector3 target : {Vector3{1, 2, 10}, Vector3{5, 2, 3}, Vector3{-4, 7, -1}}) {
        eye.transform().LookAt(target);
        ExpectNear(eye.transform().forward(), (target - Vector3{1, 2, 3}).Normalized());
    }
    // Left over from the last target and so not the identity: a fall back to no rotation would be
    // noticed.
    Quaternion before = eye.transform().rotation();
    eye.transform().LookAt(Vector3{1, 2, 3});  // at the eye itself: nothing to look at
    ExpectSameRotation(eye.transform().rotation(), before);
}

TEST_F(HierarchyTest, RandomReparentingKeepsEveryWorldPlacement) {
    // Uniform scales only: with those, world position, rotation and scale survive any move.
    std::mt19937 rng(77);
    // Draws from the generator with the fixed seed, so the step number in a failure leads to the
    // same move when the test runs again.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<Transform*> all;
    for (int i = 0; i < 12; ++i) {
        Transform& t = Create(("N" + std::to_string(i)).c_str()).transform();
        t.localPosition = {uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)};
        t.localRotation = Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180));
        float scale = uniform(0.5f, 2.0f);
        t.localScale = {scale, scale, scale};
        all.push_back(&t);
    }
    for (int step = 0; step < 200; ++step) {
        Transform* moved = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
        Transform* parent = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
        // Both picks can be the same transform. The test relies on IsChildOf being true for an
        // object and itself, or SetParent would be handed the object as its own parent.
        if (parent->IsChildOf(*moved))
            parent = nullptr;  // a move into its own subtree is refused; move to the root instead
        Vector3 position = moved->position();
        Quaternion rotation = moved->rotation();
        Vector3 scale = moved->lossyScale();
        // A point in the object's own coordinates. Its world place depends on position, rotation
        // and scale together, so it catches an error in how they are combined.
        Vector3 probe{1, 2, 3};
        Vector3 probeWorld = moved->TransformPoint(probe);
        moved->SetParent(parent);
        // Stops at the first move that was not carried out, since the checks below would then
        // compare an object that never moved.
        ASSERT_EQ(moved->parent(), parent);
        ExpectNear(moved->position(), position, "step " + std::to_string(step));
        ExpectSameRotation(moved->rotation(), rotation);
        // The limit is wider because scales are multiplied and divided anew with each move and the
        // rounding adds up over 200 steps. One axis is enough as the scales are uniform.
        EXPECT_NEAR(moved->lossyScale().x, scale.x, 1e-3f);
        ExpectNear(moved->TransformPoint(probe), probeWorld, "a point of the moved object stays put");
        ExpectNear(moved->InverseTransformPoint(probeWorld), probe);
    }
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    GameObject& a = Create("A");
    a.transform().localPosition = {5, 0, 0};
    a.transform().localScale = {2, 2, 2};
    GameObject& b = Create("B");
    b.transform().localPosition = {0, 3, 0};

    GameObject& moved = Create("Moved");
    moved.transform().localPosition = {1, 1, 1};
    moved.transform().SetParent(&a.transform());
    ExpectNear(moved.transform().position(), {1, 1, 1}, "world position stays");
    // A stands at x 5 with scale 2, so x becomes (1 - 5) / 2 = -2, y and z become 1 / 2, and the
    // scale is halved too.
    ExpectNear(moved.transform().localPosition, {-2, 0.5f, 0.5f});
    ExpectNear(moved.transform().localScale, {0.5f, 0.5f, 0.5f});

    // With false the local numbers are kept and the object jumps: (-2, 0.5, 0.5) under B at (0, 3,
    // 0) is (-2, 3.5, 0.5) in the world.
    moved.transform().SetParent(&b.transform(), false);
    ExpectNear(moved.transform().localPosition, {-2, 0.5f, 0.5f}, "local values stay");
    ExpectNear(moved.transform().position(), {-2, 3.5f, 0.5f});
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(b.transform().GetChild(0), &moved.transform());
    EXPECT_TRUE(moved.transform().IsChildOf(b.transform()));
    EXPECT_EQ(&moved.transform().root(), &b.transform());

    // Null makes the object a root, again keeping its place in the world.
    moved.transform().SetParent(nullptr);
    ExpectNear(moved.transform().position(), {-2, 3.5f, 0.5f});
    EXPECT_EQ(moved.transform().parent(), nullptr);
}

TEST_F(HierarchyTest, AParentInsideTheOwnSubtreeIsRefused) {
    GameObject& root = Create("Root");
    GameObject& child = Create("Child", &root);
    GameObject& grandchild = Create("Grandchild", &child);
    // Accepting this would close a ring from Root through Child and Grandchild back to Root, and a
    // walk up the parents would never end. The refusal leaves both links as they were.
    root.transform().SetParent(&grandchild.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(grandchild.transform().parent(), &child.transform());
    EXPECT_EQ(LogLinesWith("Cannot make 'Root' a child of its own descendant 'Grandchild'").size(), 1u);
}

TEST_F(HierarchyTest, MovingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    GameObject& inactive = Create("Inactive");
    inactive.SetActive(false);
    GameObject& object = Create("Object");
    AddProbe(object, "p", &journal);
    // Drops the calls made when the probe was added, so only the effect of the moves is compared.
    journal.clear();
    object.transform().SetParent(&inactive.transform());
    // Being active in the hierarchy depends on the ancestors as well, activeSelf on the object's
    // own flag alone. The move turns the first off and leaves the second on.
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(journal, (Journal{"p.OnDisable"}));
    // Coming back runs OnEnable again but not Awake, which a component gets once.
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(HierarchyTest, SiblingIndexMovesAChildWithinItsParent) {
    GameObject& parent = Create("Parent");
    std::vector<Transform*> kids;
    for (const char* name : {"0", "1", "2", "3"})
        kids.push_back(&Create(name, &parent).transform());
    // Spells out the children's names in their present order.
    auto order = [&] {
        std::string names;
        for (Transform* t : parent.transform().children())
            names += t->gameObject().name;
        return names;
    };
    // The vector keeps the order of creation whatever the parent's order becomes, so kids[3] is
    // always the child named 3.
    kids[3]->SetAsFirstSibling();
    EXPECT_EQ(order(), "3012");
    kids[3]->SetAsLastSibling();
    EXPECT_EQ(order(), "0123");
    // The index is the place after the move: taking 0 out of 0123 leaves 123, and putting it in at
    // 2 gives 1203.
    kids[0]->SetSiblingIndex(2);
    EXPECT_EQ(order(), "1203");
    // An index past the end puts the child last.
    kids[0]->SetSiblingIndex(99);
    EXPECT_EQ(order(), "1230");
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 1);
    // Four children have the indices 0 to 3, so 4 is just past the end; reading outside the range
    // on either side gives null.
    EXPECT_EQ(parent.transform().GetChild(4), nullptr);
    EXPECT_EQ(parent.transform().GetChild(-1), nullptr);
}

}  // namespace
}  // namespace Pelotrix

namespace Pelotrix {
namespace {

// The world matrix rebuilt from the local values up the chain, with nothing kept.
Matrix4x4 ChainMatrix(const Transform& t) {
    // Each parent is multiplied on from the left, so a point passes through the object's own
    // matrix first and the root's last.
    Matrix4x4 m = t.LocalMatrix();
    for (const Transform* up = t.parent(); up != nullptr; up = up->parent())
        m = up->LocalMatrix() * m;
    return m;
}

// Reports the case and the cell, so a failure shows whether the rotation part or the offset is
// off.
void ExpectSameMatrix(const Matrix4x4& actual, const Matrix4x4& expected, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.At(r, c), expected.At(r, c), kTolerance) << what << " at " << r << "," << c;
}

TEST_F(HierarchyTest, KeptWorldValuesFollowEveryChangeAlongTheChain) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root);
    GameObject& leaf = Create("Leaf", &middle);
    GameObject& other = Create("Other");
    other.transform().localPosition = {-4, 1, 2};
    other.transform().localRotation = Quaternion::Euler(0, 90, 0);
    Transform& r = root.transform();
    Transform& m = middle.transform();
    Transform& l = leaf.transform();
    r.localPosition = {1, 2, 3};
    m.localRotation = Quaternion::Euler(10, 20, 30);
    l.localPosition = {0, 0, 2};
    // One change to the tree, with the text that names it in a failure.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one tree and build on each other: the leaf comes back only because
    // an earlier case took it away, and after the last case the object other no longer exists.
    // Moving or removing a case changes what the later ones test.
    const Case cases[] = {
        {"the root moves",
         [&] {
             // The leaf is two levels below and is not touched itself, yet its kept world value
             // must follow.
             r.localPosition = {5, -1, 0};
         }},
        {"the root turns", [&] { r.localRotation = Quaternion::Euler(0, 45, 0); }},
        {"the root grows",
         [&] {
             r.localScale = {2, 2, 2};
         }},
        {"the middle turns", [&] { m.localRotation = Quaternion::Euler(-30, 0, 60); }},
        {"the middle is placed in world space",
         [&] {
             // By now the root is moved, turned and scaled, so the local position has to be worked
             // out back through it.
             m.SetPosition({7, 7, 7});
         }},
        {"the leaf moves",
         [&] {
             l.localPosition = {1, 1, 1};
         }},
        {"the leaf goes under another parent", [&] { l.SetParent(&other.transform()); }},
        {"the other parent moves",
         [&] {
             // The leaf hangs under this object at this point, so its world value must follow a
             // parent it has only just been given.
             other.transform().localPosition = {3, 3, 3};
         }},
        {"the leaf comes back keeping its local values", [&] { l.SetParent(&m, false); }},
        {"the middle becomes a root", [&] { m.SetParent(nullptr); }},
        {"the middle goes under the leaf's old sibling", [&] { m.SetParent(&other.transform()); }},
        {"the old parent is destroyed and a new one takes its place",
         [&] {
             // Detached first, because destroying the other object would take the middle and the
             // leaf along.
             m.SetParent(nullptr, false);
             // Destroyed at once, so that Fresh may be given the freed slot. A kept value that
             // knew its parent only by slot or address could then pass for current.
             Object::DestroyImmediate(&other);
             GameObject& fresh = Create("Fresh");
             fresh.transform().localPosition = {9, 0, 0};
             // The local values are kept, so the middle's world place has to change with the new
             // parent at (9, 0, 0).
             m.SetParent(&fresh.transform(), false);
         }},
    };
    for (const Case& c : cases) {
        // Read first, so the change has something kept to invalidate.
        (void)l.LocalToWorld();
        (void)l.rotation();
        (void)l.lossyScale();
        c.change();
        // Sets the kept value against one computed from scratch by the same rule.
        ExpectSameMatrix(l.LocalToWorld(), ChainMatrix(l), c.what);
        ExpectNear(l.position(), ChainMatrix(l).MultiplyPoint({}), c.what);
        Quaternion rotation = l.localRotation;
        Vector3 scale = l.localScale;
        // Follows rotation and scale up the chain separately from the matrix. The scales are
        // uniform, so multiplying them by component is right whatever rotations lie between.
        for (const Transform* up = l.parent(); up != nullptr; up = up->parent()) {
            rotation = up->localRotation * rotation;
            scale = Vector3::Scale(up->localScale, scale);
        }
        // A product of several float quaternions drifts away from unit length, which the
        // comparison by dot product depends on.
        ExpectSameRotation(l.rotation(), rotation.Normalized());
        ExpectNear(l.lossyScale(), scale, c.what);
    }
}

// A still scope takes a world value checked once as it is; the next scope, or a read outside
// any, checks the chain again.
TEST_F(HierarchyTest, WorldValuesKeptInAStillScopeAreCheckedAgainAfterIt) {
    GameObject& root = Create("Root");
    GameObject& middle = Create("Middle", &root);
    GameObject& leaf = Create("Leaf", &middle);
    Transform& r = root.transform();
    Transform& l = leaf.transform();
    middle.transform().localRotation = Quaternion::Euler(0, 30, 0);
    l.localPosition = {0, 0, 2};
    // Two changes at the root, two levels above the leaf, and then a move of the leaf itself out
    // from under the middle. They add up, since the tree is not reset between rounds.
    const std::function<void()> changes[] = {
        [&] {
            r.localPosition = {5, -1, 0};
        },
        [&] { r.localRotation = Quaternion::Euler(0, 45, 0); },
        [&] { l.SetParent(&r); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        {
            // The first read inside the scope checks the chain and keeps the result for the later
            // ones.
            Transform::StillScope outer;
            (void)l.LocalToWorld();
            {
                // Scopes can be nested: this one ends while the outer one is still open, and the
                // read after it must still be right.
                Transform::StillScope inner;
                (void)l.position();
            }
            ExpectSameMatrix(l.LocalToWorld(), ChainMatrix(l), "before the change");
        }
        // Made between scopes and not inside one, where a value already checked is taken as it is
        // and the change could go unnoticed.
        changes[i]();
        {
            // A new scope must not take over what the previous one had checked, even though the
            // old values are still kept.
            Transform::StillScope next;
            ExpectSameMatrix(l.LocalToWorld(), ChainMatrix(l),
                             "in the next scope, change " + std::to_string(i));
            ExpectNear(l.position(), ChainMatrix(l).MultiplyPoint({}), "change " + std::to_string(i));
        }
        ExpectSameMatrix(l.LocalToWorld(), ChainMatrix(l), "outside, change " + std::to_string(i));
    }
}

TEST_F(HierarchyTest, ComponentLookUpsFollowAddsAndDestroys) {
    GameObject& object = Create("Object");
    // Asked before there is a probe, so an empty answer that was remembered would show as soon as
    // the first one is added.
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(object.GetComponents<Probe>().empty());
    Probe& first = AddProbe(object, "first", &journal);
    EXPECT_EQ(object.GetComponent<Probe>(), &first);
    Probe& second = AddProbe(object, "second", &journal);
    // Components come back in the order they were added, and the first of them is what
    // GetComponent returns.
    EXPECT_EQ(object.GetComponents<Probe>(), (std::vector<Probe*>{&first, &second}));
    int visited = 0;
    object.ForEachComponent<Probe>([&](Probe&) { ++visited; });
    EXPECT_EQ(visited, 2);

    // Removes the first of two, so the single look-up has to move on to the second after the
    // frame.
    Object::Destroy(&first);
    engine.RunFrame();
    EXPECT_EQ(object.GetComponent<Probe>(), &second);
    EXPECT_EQ(object.GetComponents<Probe>(), (std::vector<Probe*>{&second}));
    Object::DestroyImmediate(&second);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    // Asked for by the base class, which matches whatever is left on the object once both probes
    // are gone.
    EXPECT_EQ(object.GetComponent<Component>(), &object.transform()) << "the Transform is a component too";
    // Added after the look-up had turned empty again, so that answer must not stick either.
    Probe& third = AddProbe(object, "third", &journal);
    EXPECT_EQ(object.GetComponent<Probe>(), &third);
}

}  // namespace
}  // namespace Pelotrix
