/*
 * Checks that physics ray and overlap queries find the right colliders at the right distances as
 * transforms, parents, layers and lifetimes change. Tests on the shared fixture own one engine
 * each, build named boxes through its helper, shoot rays along z at them and compare distances or
 * lists of names. Physics and LayerMask are used through static calls, so the queries work on
 * whatever engine is alive, and layer names have to be reset around tests. Two tests do without
 * the fixture, because one needs to control when engines exist and the other needs no engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Pelotrix {
namespace {

// Distances here run from about 13 to 64, where neighbouring floats lie at most about 4e-6 apart,
// so this leaves room for rounding in the pose and ray arithmetic.
constexpr float Tolerance = 1e-4f;

// A ray from far down -z towards +z along the line (x, y).
Ray AlongZ(float x, float y = 0) {
    // The start at z = -20 gives the sum used throughout: an unscaled unit box centred at z has
    // its near face at z - 0.5, so the distance is z + 19.5. A box at z = 5 is hit at 24.5.
    return Ray({x, y, -20}, Vector3::Forward());
}

// Keeps the order and any duplicates of the hits, so comparing the result checks both, and a
// failure prints names instead of addresses.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.gameObject()->name);
    return names;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders)
        names.push_back(c->gameObject().name);
    return names;
}

// The engine is a member, so it is built before SetUp and destroyed after TearDown, and every test
// gets a new one.
class Colliders : public ::testing::Test {
protected:
    // Layer names are static and would carry over from one test to the next. Resetting before and
    // after keeps a test independent of earlier ones and leaves no names behind for later ones.
    void SetUp() override { LayerMask::ResetNames(); }
    void TearDown() override { LayerMask::ResetNames(); }

    // The position is in world space even under a parent: a box placed at z = 4 under a parent at
    // z = 4 gets local z = 0. The returned reference is to the component, and its object is
    // reached through gameObject().
    BoxCollider& Box(std::string name, Vector3 position, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(std::move(name), parent);
        object.transform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }

    Engine engine;
};

// Where the ray along +z from z = -20 enters the collider, after `arrange` placed it.
struct PoseCase {
    const char* name;
    // Receives the box's object and its parent, both at the origin and already seen by one query.
    std::function<void(GameObject& object, Transform& parent)> arrange;
    Ray ray;
    float distance;  // < 0: the ray misses
};

// Every case starts with a unit box at the origin below its own parent, then changes one or two
// things and shoots its ray. The distance is 20 plus the z of the face or edge that the ray meets
// first.
TEST_F(Colliders, FollowTheirTransformsWorldPose) {
    const PoseCase cases[] = {
        {"moved object",
         [](GameObject& o, Transform&) {
             o.transform().localPosition = {0, 0, 5};
         },
         AlongZ(0), 24.5f},
        {"moved away from the ray",
         [](GameObject& o, Transform&) {
             o.transform().localPosition = {2, 0, 0};
         },
         AlongZ(0), -1},
        {"moved parent",
         [](GameObject&, Transform& p) {
             p.localPosition = {3, 0, 2};
         },
         AlongZ(3), 21.5f},
        {"scaled parent",
         [](GameObject&, Transform& p) {
             // The half size grows from 0.5 to 2, so the ray at x = 1.9 hits only if the parent's
             // scale reaches the box. The near face is at z = -2, giving 18.
             p.localScale = {4, 4, 4};
         },
         AlongZ(1.9f), 18},
        {"object scaled on z only",
         [](GameObject& o, Transform&) {
             // Half of 6 is 3, so the near face is at z = -3 and the distance 17.
             o.transform().localScale = {1, 1, 6};
         },
         AlongZ(0), 17},
        {"object turned 45 degrees about y",
         [](GameObject& o, Transform&) {
             // The ray now meets a vertical edge instead of a face. That edge is half the diagonal
             // of the unit square from the centre, sqrt(0.5) or about 0.707, which gives about
             // 19.293.
             o.transform().SetLocalEulerAngles({0, 45, 0});
         },
         AlongZ(0), 20 - std::sqrt(0.5f)},
        {"parent turned 90 degrees, child offset on x",
         [](GameObject& o, Transform& p) {
             o.transform().localPosition = {2, 0, 0};
             // The child ends up at world z = -2 and its near face at -2.5, hence 17.5.
             p.SetLocalEulerAngles({0, 90, 0});  // local +x now points along world -z
         },
         AlongZ(0), 17.5f},
        {"centre offset scaled by the parent",
         [](GameObject& o, Transform& p) {
             // The parent's z scale of 2 applies to offset and size alike: the centre moves to z =
             // 2 and the half depth becomes 1, so the near face is at z = 1 and the distance 21.
             o.GetComponent<BoxCollider>()->center = {0, 0, 1};
             p.localScale = {1, 1, 2};
         },
         AlongZ(0), 21},
        {"size changed after it was enabled",
         [](GameObject& o, Transform&) {
             o.GetComponent<BoxCollider>()->size = {1, 1, 8};
         },
         AlongZ(0), 16},
    };
    for (const PoseCase& c : cases) {
        GameObject& parent = GameObject::Create(std::string("Parent ") + c.name);
        // The box has to start on the ray x = 0, y = 0, or the check before the change would fail.
        BoxCollider& box = Box(c.name, {}, &parent.transform());
        // The first query registers the start pose; the change after it must be seen.
        ASSERT_TRUE(Physics::Raycast(AlongZ(0)).has_value()) << c.name;
        c.arrange(box.gameObject(), parent.transform());
        std::optional<RaycastHit> hit = Physics::Raycast(c.ray);
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value()) << c.name;
        } else {
            ASSERT_TRUE(hit.has_value()) << c.name;
            EXPECT_EQ(hit->collider, &box) << c.name;
            EXPECT_NEAR(hit->distance, c.distance, Tolerance) << c.name;
        }
        // Takes the child box with it. A box left behind could be hit in a later case, either
        // hiding a wrong pose or spoiling the case that expects a miss.
        Object::DestroyImmediate(&parent);
    }
}

TEST_F(Colliders, SphereRadiusGrowsWithTheLargestScaleAxis) {
    GameObject& object = GameObject::Create("Ball");
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    // Only y is enlarged, yet the sphere also grows along the ray: 0.5 * 3 = 1.5, so it is entered
    // at z = -1.5 after 18.5. Using the z scale would give 19.5.
    object.transform().localScale = {1, 3, 1};
    std::optional<RaycastHit> hit = Physics::Raycast(AlongZ(0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 18.5f, Tolerance);
    EXPECT_NEAR(hit->point.z, -1.5f, Tolerance);
    EXPECT_NEAR(hit->normal.z, -1, Tolerance);
}

class Mover : public Component {
public:
    Vector3 to;

protected:
    void Update() override { transform().SetPosition(to); }
};

// Records one entry per frame, with -1 for a miss, so that the test can check after the frames
// what the query saw during each Update.
class Prober : public Component {
public:
    std::vector<float> distances;

protected:
    void Update() override {
        std::optional<RaycastHit> hit = Physics::Raycast(AlongZ(0));
        distances.push_back(hit ? hit->distance : -1);
    }
};

TEST_F(Colliders, QueryInUpdateSeesAMoveMadeEarlierInTheSameFrame) {
    // Starts beside the ray, so a stale pose would show up as -1 in the first frame and as 22.5 in
    // the second.
    BoxCollider& box = Box("Target", {5, 0, 0});
    Mover& mover = box.gameObject().AddComponent<Mover>();
    mover.to = {0, 0, 3};
    // The order matters: the Mover is created first and has to update before the Prober, otherwise
    // each probe would see the position of the frame before.
    Prober& prober = GameObject::Create("Prober").AddComponent<Prober>();
    engine.RunFrame();
    mover.to = {0, 0, 6};
    engine.RunFrame();
    ASSERT_EQ(prober.distances.size(), 2u);
    EXPECT_NEAR(prober.distances[0], 22.5f, Tolerance);
    EXPECT_NEAR(prober.distances[1], 25.5f, Tolerance);
}

TEST_F(Colliders, BatchWithoutAutomaticSyncSeesThePosesOfItsLastSync) {
    BoxCollider& box = Box("Target", {0, 0, 3});
    Physics::SyncTransforms();
    // From here on a query no longer picks up transform changes by itself. The move to z = 8 stays
    // unseen, and the ray still reports 22.5 for z = 3 until the explicit sync gives 27.5.
    Physics::autoSyncTransforms = false;
    box.transform().localPosition = {0, 0, 8};
    float during = Physics::Raycast(AlongZ(0))->distance;
    Physics::SyncTransforms();
    float synced = Physics::Raycast(AlongZ(0))->distance;
    box.transform().localPosition = {0, 0, 1};
    // No explicit sync follows the move to z = 1. Turning the flag on is enough for the next query
    // to catch up on a change made while it was off.
    Physics::autoSyncTransforms = true;
    float after = Physics::Raycast(AlongZ(0))->distance;
    EXPECT_NEAR(during, 22.5f, Tolerance);
    EXPECT_NEAR(synced, 27.5f, Tolerance);
    EXPECT_NEAR(after, 20.5f, Tolerance);
}

TEST_F(Colliders, ReparentedColliderFollowsItsNewParent) {
    GameObject& oldParent = GameObject::Create("Old");
    GameObject& newParent = GameObject::Create("New");
    oldParent.transform().localPosition = {0, 0, 4};
    newParent.transform().localPosition = {0, 0, 10};
    BoxCollider& box = Box("Child", {0, 0, 4}, &oldParent.transform());
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 23.5f, Tolerance);

    // Keeping the world pose: the collider stays where it was.
    box.transform().SetParent(&newParent.transform(), true);
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 23.5f, Tolerance);
    // Only the new parent carries it now.
    oldParent.transform().localPosition = {0, 0, 50};
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 23.5f, Tolerance);
    newParent.transform().localPosition = {0, 0, 12};
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 25.5f, Tolerance);

    // Keeping the local pose: it moves with the parent it is given.
    box.transform().SetParent(&oldParent.transform(), false);
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 20 + 50 - 6 - 0.5f, Tolerance);
    box.transform().SetParent(nullptr, false);
    EXPECT_NEAR(Physics::Raycast(AlongZ(0))->distance, 20 - 6 - 0.5f, Tolerance);
}

// What takes a collider out of the queries, and whether undoing it brings it back.
struct AbsenceCase {
    const char* name;
    std::function<void(BoxCollider& box, GameObject& parent)> remove;
    std::function<void(BoxCollider& box, GameObject& parent)> restore;  // null: gone for good
};

// A second box behind the first tells the two outcomes apart: the ray reaches it only while the
// box in front is out of the queries.
TEST_F(Colliders, DisabledInactiveAndDestroyedCollidersAreNeverFound) {
    const AbsenceCase cases[] = {
        {"collider disabled", [](BoxCollider& b, GameObject&) { b.SetEnabled(false); },
         [](BoxCollider& b, GameObject&) { b.SetEnabled(true); }},
        {"object deactivated", [](BoxCollider& b, GameObject&) { b.gameObject().SetActive(false); },
         [](BoxCollider& b, GameObject&) { b.gameObject().SetActive(true); }},
        {"parent deactivated", [](BoxCollider&, GameObject& p) { p.SetActive(false); },
         [](BoxCollider&, GameObject& p) { p.SetActive(true); }},
        {"object destroyed", [](BoxCollider& b, GameObject&) { Object::Destroy(&b.gameObject()); }, nullptr},
        {"parent destroyed", [](BoxCollider&, GameObject& p) { Object::Destroy(&p); }, nullptr},
        {"collider destroyed", [](BoxCollider& b, GameObject&) { Object::Destroy(&b); }, nullptr},
        {"object destroyed at once",
         [](BoxCollider& b, GameObject&) { Object::DestroyImmediate(&b.gameObject()); }, nullptr},
    };
    for (const AbsenceCase& c : cases) {
        GameObject& parent = GameObject::Create("Parent");
        // Some cases destroy the parent or the box, after which the plain references must not be
        // used. The Ref objects are what the later steps go through.
        Ref<GameObject> parentRef(parent);
        BoxCollider& box = Box(c.name, {}, &parent.transform());
        Ref<BoxCollider> ref(box);
        BoxCollider& other = Box("Behind", {0, 0, 5});
        ASSERT_EQ(Names(Physics::RaycastAll(AlongZ(0))), (std::vector<std::string>{c.name, "Behind"}));

        c.remove(box, parent);
        // Gone at once, even while a destroy waits for the end of the frame.
        std::optional<RaycastHit> hit = Physics::Raycast(AlongZ(0));
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->collider, &other) << c.name;
        // The small box round the origin does not reach "Behind", whose near face is at z = 4.5,
        // so only the removed collider could appear here.
        EXPECT_TRUE(Physics::OverlapBox({}, {0.1f, 0.1f, 0.1f}).empty()) << c.name;
        // Carries out the waiting destroys. The checks after it show that the frame does not bring
        // the collider back and that a destroyed one empties its Ref.
        engine.RunFrame();
        EXPECT_EQ(Physics::Raycast(AlongZ(0))->collider, &other) << c.name;
        if (c.restore) {
            c.restore(*ref, parent);
            EXPECT_EQ(Physics::Raycast(AlongZ(0))->collider, ref.Get()) << c.name;
        } else {
            EXPECT_FALSE(ref) << c.name;
        }
        Object::DestroyImmediate(parentRef.Get());
        Object::DestroyImmediate(&other.gameObject());
        EXPECT_FALSE(Physics::Raycast(AlongZ(0)).has_value()) << c.name;
    }
}

// The four boxes stand in line on one ray and differ in layer or trigger flag, so each list shows
// exactly what the mask, the trigger argument and the maximum distance let through.
TEST_F(Colliders, LayerMasksTriggersAndLayerChangesSelectWhatIsFound) {
    LayerMask::SetLayerName(8, "Tile");
    LayerMask::SetLayerName(9, "Ground");
    BoxCollider& tile = Box("Tile", {0, 0, 0});
    tile.gameObject().layer = LayerMask::NameToLayer("Tile");
    BoxCollider& ignored = Box("Ignored", {0, 0, 2});
    ignored.gameObject().layer = LayerMask::NameToLayer("Ignore Raycast");
    BoxCollider& trigger = Box("Trigger", {0, 0, 4});
    trigger.isTrigger = true;
    Box("Plain", {0, 0, 6});

    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0))), (std::vector<std::string>{"Tile", "Trigger", "Plain"}));
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), Physics::Infinity, Physics::AllLayers)),
              (std::vector<std::string>{"Tile", "Ignored", "Trigger", "Plain"}));
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), Physics::Infinity, LayerMask::GetMask("Tile"))),
              (std::vector<std::string>{"Tile"}));
    // Two filters work together: the mask drops "Tile" and "Ignored" by their layers, and the
    // final false drops "Trigger", which is on the default layer.
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), Physics::Infinity, LayerMask::GetMask("Default"), false)),
              (std::vector<std::string>{"Plain"}));
    EXPECT_TRUE(Physics::RaycastAll(AlongZ(0), Physics::Infinity, LayerMask::GetMask("Ground")).empty());
    // "Trigger" is entered at 23.5 and stays within the limit of 24, while "Plain" at 25.5 is
    // beyond it. "Ignored" at 21.5 is near enough but left out by the default mask.
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), 24)), (std::vector<std::string>{"Tile", "Trigger"}));

    // Layer and trigger flag are read at every query.
    tile.gameObject().layer = LayerMask::NameToLayer("Ground");
    trigger.isTrigger = false;
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), Physics::Infinity, LayerMask::GetMask("Ground"))),
              (std::vector<std::string>{"Tile"}));
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0), Physics::Infinity, LayerMask::GetMask("Default"), false)),
              (std::vector<std::string>{"Trigger", "Plain"}));
}

TEST_F(Colliders, HitNamesTheColliderItsObjectTransformAndBody) {
    GameObject& body = GameObject::Create("Body");
    // The body sits on the parent and the collider on the child, so the hit has to look up the
    // hierarchy to name its rigidbody.
    body.AddComponent<Rigidbody>();
    BoxCollider& box = Box("Part", {1, 2, 3}, &body.transform());
    Ray ray({1, 10, 3}, Vector3::Down());
    std::optional<RaycastHit> hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
    EXPECT_EQ(hit->gameObject(), &box.gameObject());
    EXPECT_EQ(hit->transform(), &box.transform());
    EXPECT_EQ(hit->rigidbody(), body.GetComponent<Rigidbody>());
    // The top face is at y = 2 + 0.5, and 10 - 2.5 = 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, Tolerance);
    EXPECT_NEAR(Vector3::Distance(hit->point, {1, 2.5f, 3}), 0, Tolerance);
    EXPECT_NEAR(Vector3::Distance(hit->normal, Vector3::Up()), 0, Tolerance);

    // A hit that was never filled has no collider, and its accessors must answer null instead of
    // following it.
    RaycastHit none;
    EXPECT_EQ(none.gameObject(), nullptr);
    EXPECT_EQ(none.transform(), nullptr);
    EXPECT_EQ(none.rigidbody(), nullptr);
}

TEST_F(Colliders, OverlapQueriesReturnTheCollidersInCreationOrder) {
    // Created before "A" though it lies farther from the query's centre, so a result sorted by
    // distance would fail the comparison.
    Box("C", {0.8f, 0, 0});
    Box("A", {0, 0, 0});
    auto& ball = GameObject::Create("Ball").AddComponent<SphereCollider>();
    ball.transform().localPosition = {-1.2f, 0, 0};
    Box("Far", {10, 0, 0});
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f})),
              (std::vector<std::string>{"C", "A"}));
    // The query spans x from -0.9 to -0.3. It reaches into "A", which starts at -0.5, but not "C",
    // which starts at 0.3. "A" comes first because it was created before the ball.
    EXPECT_EQ(Names(Physics::OverlapSphere({-0.6f, 0, 0}, 0.3f)), (std::vector<std::string>{"A", "Ball"}));
    // The quarter turn lays the long side along z, leaving 0.5 on x. If the rotation were ignored,
    // the box would reach x = -2 and find the ball as well.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 0}, {2, 0.5f, 0.5f}, Quaternion::Euler(0, 90, 0))),
              (std::vector<std::string>{"C", "A"}));
}

TEST(PhysicsWithoutColliders, EachEngineStartsWithAnEmptyWorld) {
    EXPECT_FALSE(Physics::Raycast(AlongZ(0)).has_value());  // no engine at all
    {
        Engine first;
        GameObject::Create("Box").AddComponent<BoxCollider>();
        EXPECT_TRUE(Physics::Raycast(AlongZ(0)).has_value());
    }
    EXPECT_TRUE(Physics::RaycastAll(AlongZ(0)).empty());
    Engine second;
    EXPECT_FALSE(Physics::Raycast(AlongZ(0)).has_value());
    // A radius of 5 round the origin would take in the first engine's box if it had survived.
    EXPECT_TRUE(Physics::OverlapSphere({}, 5).empty());
    GameObject::Create("Other").AddComponent<BoxCollider>().transform().localPosition = {0, 0, 3};
    EXPECT_EQ(Names(Physics::RaycastAll(AlongZ(0))), (std::vector<std::string>{"Other"}));
}

TEST(LayerMaskNames, MasksAreBuiltFromTheNamedLayers) {
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Tile"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by the empty name

    LayerMask::SetLayerName(8, "Tile");
    LayerMask::SetLayerName(31, "Monster");
    EXPECT_EQ(LayerMask::GetMask("Tile"), 1 << 8);
    // An unknown name adds no bit. Its layer number of -1 must not be used as a shift, so the
    // result is just 256 + 1.
    EXPECT_EQ(LayerMask::GetMask("Default", "Tile", "Nothing"), (1 << 8) | 1);
    // Layer 31 occupies the sign bit of the int mask, so the comparison is made on unsigned
    // values.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask("Monster")), 1u << 31);
    EXPECT_EQ(LayerMask::GetMask("Nothing"), 0);
    EXPECT_EQ(LayerMask::LayerToName(8), "Tile");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Reading a name outside 0 to 31 gives an empty string, whereas setting one there throws.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");

    // Setting an empty name takes the old one away, after which looking it up gives -1 again.
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Tile"), -1);
    EXPECT_THROW(LayerMask::SetLayerName(32, "Beyond"), std::out_of_range);
    EXPECT_THROW(LayerMask::SetLayerName(-1, "Before"), std::out_of_range);
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), -1);
}

}  // namespace
}  // namespace Pelotrix
