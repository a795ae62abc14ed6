/*
 * Checks the physics world's sweeps, rays, overlap queries and contact tracking against results
 * worked out by hand or by a slower reference. Each test fills a PhysicsWorld of its own through
 * small collider builders, keeps the ids that Add returns, and compares ids, distances, points and
 * normals with what comes back. The sweeps, rays and overlap queries depend on the colliders as
 * they stand, while UpdateContacts also depends on its earlier calls, so the contact tests need
 * their steps in the given order. Two tests use seeded random layouts and compare with a plainer
 * method: stepping an overlap box along the sweep, and testing every pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/physics/PhysicsWorld.h"

using namespace Pelotrix;

namespace {

// Takes the full size and halves it, because the collider stores half extents: a tile of height
// 0.5 reaches 0.25 above and below its centre. Fields not set here, such as owner, moving, enabled
// and isTrigger, keep their defaults, so a test that needs other values sets them before Add or
// later through Edit.
PhysicsCollider Box(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::Identity(),
                    int layer = 0) {
    PhysicsCollider c;
    c.shape = ColliderShape::Box;
    c.center = center;
    c.halfExtents = size * 0.5f;
    c.rotation = rotation;
    c.layer = layer;
    return c;
}

PhysicsCollider Sphere(Vector3 center, float radius, int layer = 0) {
    PhysicsCollider c;
    c.shape = ColliderShape::Sphere;
    c.center = center;
    c.radius = radius;
    c.layer = layer;
    return c;
}

// The board's covering query: the middle two thirds of the tile's footprint, 0.2 thick, swept 0.5 up.
std::vector<PhysicsHit> CoverQuery(const PhysicsWorld& world, Vector3 position, Vector3 scale) {
    // For TileSize at the origin the half extents are 1/3, 0.1 and 1/3, so x and z run from -0.333
    // to 0.333 and the whole sweep covers y from -0.1 to 0.6. The tile's height, scale.y, plays no
    // part.
    return world.BoxCastAll(position, {scale.x / 3, 0.1f, scale.z / 3}, Vector3::Up(), Quaternion::Identity(),
                            0.5f);
}

// Changes a copy and stores it with Set under the same id, so a collider can move or change its
// flags between two queries without being added anew. The id must exist, since the result of Find
// is dereferenced unchecked.
template <typename F>
void Edit(PhysicsWorld& world, int id, F change) {
    PhysicsCollider c = *world.Find(id);
    change(c);
    world.Set(id, c);
}

// Keeps the order of the hits, so comparing the result with a list checks the order as well as the
// members.
std::vector<int> Ids(const std::vector<PhysicsHit>& hits) {
    std::vector<int> ids;
    for (const PhysicsHit& h : hits)
        ids.push_back(h.collider);
    return ids;
}

const Vector3 TileSize{1, 0.5f, 1};

// One placement of a second tile, which also has TileSize; otherYaw is in degrees. The name is
// printed on failure and, once cleaned, becomes part of the test's name.
struct CoverCase {
    const char* name;
    Vector3 otherPosition;
    float otherYaw;
    bool covers;
};

class BoardCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(BoardCover, FindsOnlyTilesReachingIntoTheSweptBox) {
    const CoverCase& c = GetParam();
    PhysicsWorld world;
    int self = world.Add(Box({0, 0, 0}, TileSize));
    int other = world.Add(Box(c.otherPosition, TileSize, Quaternion::Euler(0, c.otherYaw, 0)));
    std::vector<PhysicsHit> hits = CoverQuery(world, {0, 0, 0}, TileSize);
    // The tile's own collider overlaps where the sweep starts and always comes first.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].collider, self);
    EXPECT_EQ(hits[0].distance, 0);
    // Asking for exactly one makes a covering tile that is reported twice fail just like one that
    // is missed.
    bool found = std::ranges::count(Ids(hits), other) == 1;
    EXPECT_EQ(found, c.covers) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, BoardCover,
    ::testing::Values(CoverCase{"tile right on top", {0, 0.5f, 0}, 0, true},
                      CoverCase{"tile on top shifted by half", {0.5f, 0.5f, 0.5f}, 0, true},
                      CoverCase{"tile on top over the outer sixth only", {0.9f, 0.5f, 0}, 0, false},
                      CoverCase{"neighbour at same height reaching into the middle", {0.8f, 0, 0}, 0, true},
                      CoverCase{"neighbour at same height outside the middle", {0.85f, 0, 0}, 0, false},
                      CoverCase{"neighbour edge to edge", {1, 0, 0}, 0, false},
                      CoverCase{"turned neighbour whose corner reaches in", {0.9f, 0, 0}, 45, true},
                      CoverCase{"collider starting 0.55 above the centre", {0, 0.8f, 0}, 0, true},
                      CoverCase{"collider starting 0.65 above the centre", {0, 0.9f, 0}, 0, false},
                      CoverCase{"tile below", {0, -0.5f, 0}, 0, false}),
    [](const ::testing::TestParamInfo<CoverCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must stay
        // distinct after the change: "tile right on top" becomes "tile_right_on_top". The cast is
        // needed because isalnum is undefined for negative char values.
        std::string s = param.param.name;
        std::ranges::replace_if(
            s, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return s;
    });

TEST(BoxCastAll, ReportsEveryColliderOnceInDistanceThenCreationOrder) {
    PhysicsWorld world;
    int self = world.Add(Box({0, 0, 0}, TileSize));
    int high = world.Add(Box({0, 0.8f, 0}, TileSize));       // met after 0.45
    int onTopA = world.Add(Box({0.3f, 0.5f, 0}, TileSize));  // overlaps at the start
    int onTopB = world.Add(Box({-0.3f, 0.5f, 0}, TileSize));
    std::vector<PhysicsHit> hits = CoverQuery(world, {0, 0, 0}, TileSize);
    // The sweep's top starts at 0.1. Both tiles on top have their underside at 0.25, so they tie
    // at 0.15 and creation order decides between them. The high tile was created before them but
    // comes last, as it is met later.
    EXPECT_EQ(Ids(hits), (std::vector<int>{self, onTopA, onTopB, high}));
    ASSERT_EQ(hits.size(), 4u);
    // The underside of the high tile is at 0.8 - 0.25 = 0.55, which the box's top at 0.1 meets
    // after 0.45. The normal points down, against the sweep.
    EXPECT_NEAR(hits[3].distance, 0.45f, 1e-4f);
    EXPECT_NEAR(hits[3].normal.y, -1, 1e-4f);
    EXPECT_NEAR(hits[3].point.y, 0.55f, 1e-4f);
}

TEST(BoxCastAll, ReportsBothCollidersOfAnObjectThatHasTwo) {
    // One covering object with two colliders is found twice, so whoever keeps the hits holds it twice.
    PhysicsWorld world;
    world.Add(Box({0, 0, 0}, TileSize));
    // Only the address of this variable serves as the owner's identity; its value is never
    // compared.
    int owner = 7;
    PhysicsCollider first = Box({0, 0.5f, 0}, TileSize);
    PhysicsCollider second = Box({0.1f, 0.5f, 0}, TileSize);
    first.owner = second.owner = &owner;
    int a = world.Add(first), b = world.Add(second);
    std::vector<PhysicsHit> hits = CoverQuery(world, {0, 0, 0}, TileSize);
    int byOwner = 0;
    for (const PhysicsHit& h : hits)
        byOwner += world.Find(h.collider)->owner == &owner;
    EXPECT_EQ(byOwner, 2);
    // The literal 1 is the first tile, since ids count up from 1. The two colliders tie in
    // distance, so they follow in the order they were added.
    EXPECT_EQ(Ids(hits), (std::vector<int>{1, a, b}));
}

TEST(BoxCastAll, SkipsDisabledIgnoredLayersAndUnwantedTriggers) {
    PhysicsWorld world;
    PhysicsCollider ignored =
        Box({0, 0.5f, 0}, TileSize, Quaternion::Identity(), PhysicsWorld::IgnoreRaycastLayer);
    PhysicsCollider disabled = Box({0, 0.5f, 0}, TileSize);
    disabled.enabled = false;
    PhysicsCollider trigger = Box({0, 0.5f, 0}, TileSize);
    trigger.isTrigger = true;
    PhysicsCollider layer5 = Box({0, 0.5f, 0}, TileSize, Quaternion::Identity(), 5);
    // All four share one place and size, so only flags, layers and the query's arguments can
    // decide who is found. This first one gets id 1, which the last expectation below names as a
    // literal.
    world.Add(ignored);
    world.Add(disabled);
    int t = world.Add(trigger);
    int l5 = world.Add(layer5);
    Vector3 half{0.3f, 0.1f, 0.3f};
    // The default mask leaves out the ignored layer but lets triggers through.
    EXPECT_EQ(Ids(world.BoxCastAll({}, half, Vector3::Up(), {}, 0.5f)), (std::vector<int>{t, l5}));
    // Clearing bit 5 of the mask drops the collider on layer 5 and leaves the trigger.
    EXPECT_EQ(Ids(world.BoxCastAll({}, half, Vector3::Up(), {}, 0.5f,
                                   PhysicsWorld::DefaultRaycastLayers & ~(1 << 5))),
              (std::vector<int>{t}));
    // AllLayers brings the ignored layer back, and the final false turns triggers away. The
    // disabled collider stays out whatever the mask.
    EXPECT_EQ(Ids(world.BoxCastAll({}, half, Vector3::Up(), {}, 0.5f, PhysicsWorld::AllLayers, false)),
              (std::vector<int>{1, l5}));
}

struct SphereSweepCase {
    Vector3 center;
    float radius;
    float length;
    float expected;  // negative: no hit
};

TEST(BoxCastAll, MeetsSpheresWhereTheRoundedShapesTouch) {
    // The box's upright edge stands at x and z 1/3, so a sphere centred at 0.5, 0.5 is 0.2357 away
    // from it sideways. A radius of 0.2 never reaches it. With 0.25 they touch where the sphere's
    // centre is sqrt(0.0625 - 0.0556) = 0.0833 above the box's top, that is at height 0.2167,
    // after a sweep of 0.1167. Treating the sphere as a box would report a hit in both cases.
    const SphereSweepCase cases[] = {
        {{0, 1, 0}, 0.3f, 0.5f, -1},                  // bottom at 0.7: beyond a sweep of 0.5
        {{0, 1, 0}, 0.3f, 1.0f, 0.6f},                // box top at 0.1 reaches 0.7 after 0.6
        {{0.5f, 0.3f, 0.5f}, 0.2f, 1.0f, -1},         // passes by the box's upright edge
        {{0.5f, 0.3f, 0.5f}, 0.25f, 1.0f, 0.11667f},  // grazes that edge on the way up
        {{0, 0, 0}, 0.1f, 1.0f, 0},                   // inside at the start
    };
    for (const SphereSweepCase& c : cases) {
        PhysicsWorld world;
        world.Add(Sphere(c.center, c.radius));
        std::vector<PhysicsHit> hits =
            world.BoxCastAll({}, {1.0f / 3, 0.1f, 1.0f / 3}, Vector3::Up(), {}, c.length);
        if (c.expected < 0) {
            EXPECT_TRUE(hits.empty()) << c.center.x << " r " << c.radius;
        } else {
            ASSERT_EQ(hits.size(), 1u) << c.center.x << " r " << c.radius;
            EXPECT_NEAR(hits[0].distance, c.expected, 1e-3f);
        }
    }
}

TEST(BoxCastAll, FirstTouchAgreesWithSteppedOverlapForTurnedBoxes) {
    // The fixed seed repeats the same rounds on each run of one build, so a failing round number
    // can be found again.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> pos(-2, 2), size(0.2f, 1.5f), angle(0, 360);
    int hitsSeen = 0;
    for (int round = 0; round < 120; ++round) {
        PhysicsWorld world;
        Quaternion targetRotation = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 targetSize{size(rng), size(rng), size(rng)};
        // The target is lifted by 2 and the direction below has a positive y, so many sweeps head
        // towards it instead of away.
        world.Add(Box({pos(rng), pos(rng) + 2, pos(rng)}, targetSize, targetRotation));
        Quaternion castRotation = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 half{size(rng) / 2, size(rng) / 2, size(rng) / 2};
        Vector3 dir = Vector3{pos(rng), 2.0f, pos(rng)}.Normalized();
        const float length = 5;
        std::vector<PhysicsHit> hits = world.BoxCastAll({}, half, dir, castRotation, length);
        // The reference walks the same sweep in steps of 0.002, asks only for overlap and keeps
        // the first step that finds one. It can lag behind the true touch by up to a step, which
        // is why the distances may differ by 0.003. It stays at -1 when no step overlaps.
        float stepped = -1;
        for (float t = 0; t <= length; t += 0.002f)
            if (!world.OverlapBox(dir * t, half, castRotation).empty()) {
                stepped = t;
                break;
            }
        if (stepped < 0) {
            // A touch close to the end can fall after the last step taken, so a hit within the
            // final 0.01 does not count as a disagreement.
            EXPECT_TRUE(hits.empty() || hits[0].distance > length - 0.01f) << "round " << round;
        } else {
            ASSERT_EQ(hits.size(), 1u) << "round " << round;
            EXPECT_NEAR(hits[0].distance, stepped, 0.003f) << "round " << round;
            ++hitsSeen;
        }
    }
    EXPECT_GT(hitsSeen, 12);  // the sample must exercise real hits, not only misses
}

TEST(Raycast, PointerRayFromNearToFarClipPointFindsTheFirstCollider) {
    PhysicsWorld world;
    int lower = world.Add(Box({0, 0, 0}, TileSize));
    int upper = world.Add(Box({0, 0.5f, 0}, TileSize));
    world.Add(Sphere({0, -3, 0}, 1));
    // A camera above looking down: near point at height 10, far point at -100.
    Vector3 nearPoint{0.1f, 10, 0.1f}, farPoint{0.1f, -100, 0.1f};
    // The direction is 110 long and is not scaled here, yet the distances expected below are in
    // world units: from height 10 down to the upper tile's top at 0.75 is 9.25.
    Ray ray(nearPoint, farPoint - nearPoint);
    std::optional<PhysicsHit> hit = world.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, upper);
    EXPECT_NEAR(hit->distance, 9.25f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.75f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    EXPECT_EQ(world.RaycastAll(ray).size(), 3u);
    // The limit of 9 ends the ray at height 1, above the upper tile.
    EXPECT_FALSE(world.Raycast(ray, 9.0f));
    // Moving the upper tile to layer 4 and masking that layer out lets the ray pass through it to
    // the lower one.
    Edit(world, upper, [](PhysicsCollider& c) { c.layer = 4; });
    EXPECT_EQ(world.Raycast(ray, PhysicsWorld::Infinity, ~(1 << 4))->collider, lower);
}

TEST(Raycast, StartingInsideAColliderReportsTheNextOne) {
    PhysicsWorld world;
    world.Add(Box({0, 0, 0}, {2, 2, 2}));
    int sphere = world.Add(Sphere({0, 0, 5}, 1));
    // The ray starts at the box's centre, so the box is passed over although the ray crosses its
    // far face at z 1. The sphere's near side is at 5 - 1 = 4.
    std::optional<PhysicsHit> hit = world.Raycast(Ray({0, 0, 0}, Vector3::Forward()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

TEST(Raycast, DragRayOverTheGroundHitsAtThePointerAndMissesTheVoid) {
    PhysicsWorld world;
    world.Add(Box({0, -0.5f, 0}, {10, 1, 10}));  // island ground, top at y = 0
    Vector3 camera{0, 12, -8};
    // The targets lie in the plane of the ground's top, y 0, so a hit must land on the target
    // itself. The ground ends at x 5; a ray through x 7 is already past the edge at that height
    // and moves further out below it.
    struct Case {
        Vector3 target;
        bool hits;
    } cases[] = {{{2, 0, 3}, true}, {{-4.5f, 0, 4.5f}, true}, {{7, 0, 0}, false}};
    for (const Case& c : cases) {
        std::optional<PhysicsHit> hit = world.Raycast(Ray(camera, c.target - camera));
        ASSERT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->point.x, c.target.x, 1e-3f);
            EXPECT_NEAR(hit->point.z, c.target.z, 1e-3f);
        }
    }
}

TEST(Overlap, BoxAndSphereQueriesReturnOverlappingIdsInOrder) {
    PhysicsWorld world;
    int a = world.Add(Box({0, 0, 0}, {1, 1, 1}));
    int b = world.Add(Sphere({1.2f, 0, 0}, 0.5f));
    world.Add(Sphere({5, 0, 0}, 0.5f));
    // The query sphere spans x from 0.4 to 0.8, so it reaches both the box, which ends at 0.5, and
    // the sphere, which begins at 0.7.
    EXPECT_EQ(world.OverlapSphere({0.6f, 0, 0}, 0.2f), (std::vector<int>{a, b}));
    // Half extents again, not sizes: 0.75 passes the sphere's near side at 0.7, while 0.69 in the
    // next check stops just short.
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {0.75f, 0.1f, 0.1f}), (std::vector<int>{a, b}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {0.69f, 0.1f, 0.1f}), (std::vector<int>{a}));
    EXPECT_EQ(world.OverlapBox({0, 0, 0}, {0.6f, 0.1f, 0.1f}, Quaternion::Euler(0, 0, 90)),
              (std::vector<int>{a}));
}

// One moving sphere, a second one at the origin and a ground slab. The ground's top is level with
// the lowest point of both spheres, about y -0.5, and the tests count pairs exactly, so grazing
// the ground must not count as a contact.
class Contacts : public ::testing::Test {
protected:
    PhysicsWorld world;
    int dragged = 0, other = 0;

    void SetUp() override {
        PhysicsCollider d = Sphere({-3, 0, 0}, 0.5f);
        d.moving = true;
        dragged = world.Add(d);
        other = world.Add(Sphere({0, 0, 0}, 0.5f));
        world.Add(Box({0, -0.6f, 0}, {20, 0.2f, 20}));  // ground just below both
    }
    void MoveTo(float x) {
        Edit(world, dragged, [x](PhysicsCollider& c) { c.center.x = x; });
    }
};

TEST_F(Contacts, BeginIsReportedOncePerContactAndAgainAfterSeparating) {
    // The radii add up to 1, so the spheres overlap while x is nearer to 0 than that. The frames
    // at -0.5 and 0 report nothing because the contact from -0.8 goes on; only after the gap at -2
    // does -0.9 begin a new one. Each frame builds on the one before, so they cannot be reordered.
    struct Frame {
        float x;
        int begun;
    } frames[] = {{-3, 0}, {-1.5f, 0}, {-0.8f, 1}, {-0.5f, 0}, {0, 0}, {-2, 0}, {-0.9f, 1}};
    for (const Frame& f : frames) {
        MoveTo(f.x);
        std::vector<ContactPair> begun = world.UpdateContacts();
        ASSERT_EQ(static_cast<int>(begun.size()), f.begun) << "at x " << f.x;
        if (f.begun) {
            EXPECT_EQ(begun[0].first, dragged);
            EXPECT_EQ(begun[0].second, other);
        }
    }
}

TEST_F(Contacts, TwoMovingCollidersMakeOnePairAndRestingOnesNone) {
    Edit(world, other, [](PhysicsCollider& c) { c.moving = true; });
    MoveTo(-0.5f);
    EXPECT_EQ(world.UpdateContacts().size(), 1u);
    // With both at rest the pair is dropped although the spheres still overlap. This call of
    // UpdateContacts is what makes the later start count as a new contact.
    Edit(world, dragged, [](PhysicsCollider& c) { c.moving = false; });
    Edit(world, other, [](PhysicsCollider& c) { c.moving = false; });
    EXPECT_TRUE(world.UpdateContacts().empty());
    // Resting pairs are not tracked, so the overlap begins when one of them starts to move.
    Edit(world, dragged, [](PhysicsCollider& c) { c.moving = true; });
    EXPECT_EQ(world.UpdateContacts().size(), 1u);
    EXPECT_TRUE(world.UpdateContacts().empty());
}

TEST_F(Contacts, DisablingOrRemovingEndsTheContact) {
    MoveTo(-0.5f);
    EXPECT_EQ(world.UpdateContacts().size(), 1u);
    Edit(world, other, [](PhysicsCollider& c) { c.enabled = false; });
    // This call must run while the collider is disabled: it lets the world notice the end of the
    // contact, so that enabling it again is reported as a beginning.
    EXPECT_TRUE(world.UpdateContacts().empty());
    Edit(world, other, [](PhysicsCollider& c) { c.enabled = true; });
    EXPECT_EQ(world.UpdateContacts().size(), 1u);
    world.Remove(other);
    // The replacement stands exactly where the removed sphere was, with no update in between, and
    // its contact must still be reported as new.
    int replacement = world.Add(Sphere({0, 0, 0}, 0.5f));
    std::vector<ContactPair> begun = world.UpdateContacts();
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].second, replacement);
}

}  // namespace

namespace {

// The contacts a fresh world reports on its first step are every overlapping pair with a moving
// collider; the reference is the pairwise test of every two enabled colliders.
std::vector<std::pair<int, int>> AllPairsOverlaps(const PhysicsWorld& world, const std::vector<int>& ids) {
    std::vector<std::pair<int, int>> out;
    // Each pair is taken once with the earlier id first, and pairs come out ordered by first and
    // then second id. The caller compares whole lists, so UpdateContacts has to report in this
    // same order.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const PhysicsCollider& a = *world.Find(ids[i]);
            const PhysicsCollider& b = *world.Find(ids[j]);
            if (a.enabled && b.enabled && (a.moving || b.moving) && world.Overlaps(ids[i], ids[j]))
                out.emplace_back(ids[i], ids[j]);
        }
    return out;
}

// One random scene for the comparison. Some layouts get extra treatment by their name further
// down, so renaming one there means changing those string tests too, or its special case silently
// disappears.
struct Layout {
    const char* name;
    int count;
    float spread;    // colliders' centres within +-spread on x and z
    float smallest;  // sizes from smallest to largest
    float largest;
    float movingShare;  // of the colliders that move
    bool floorAndWall;  // a ground slab and a long wall far larger than the rest
    bool turned;        // boxes at random rotations
};

TEST(ContactSearch, FindsEveryOverlapThePairwiseTestFinds) {
    const Layout layouts[] = {
        {"a sparse herd", 300, 40, 0.3f, 1.2f, 0.5f, false, false},
        {"a dense pile", 400, 4, 0.3f, 1.0f, 0.8f, true, false},
        {"one large mover among small ones", 200, 10, 0.1f, 6.0f, 0.2f, false, true},
        {"all moving, turned boxes", 250, 8, 0.2f, 2.0f, 1.0f, true, true},
        {"nothing moves", 100, 5, 0.5f, 1.0f, 0.0f, true, false},
        {"far from the origin", 200, 5, 0.3f, 1.0f, 0.6f, false, true},
        {"a tiny mover on a tiled board", 150, 6, 0.01f, 0.02f, 0.1f, true, false},
    };
    for (const Layout& layout : layouts) {
        // Seeding anew for each layout keeps them independent: adding or removing one does not
        // change the colliders of the others.
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> unit(0, 1);
        auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(rng); };
        // At 5e4 and -7e4 a float can only step by about 0.004 and 0.008, so this layout checks
        // that the search and the pairwise test still agree on coarse positions.
        Vector3 origin =
            std::string(layout.name) == "far from the origin" ? Vector3{5e4f, 0, -7e4f} : Vector3{};
        PhysicsWorld world;
        std::vector<int> ids;
        if (layout.floorAndWall) {
            ids.push_back(world.Add(Box(origin, {200, 1, 200})));  // its top at y 0.5
            ids.push_back(world.Add(Box(origin + Vector3{0, 1, 3}, {80, 2, 0.5f})));
        }
        for (int i = 0; i < layout.count; ++i) {
            Vector3 at = origin + Vector3{between(-layout.spread, layout.spread), between(0, 2),
                                          between(-layout.spread, layout.spread)};
            float size = between(layout.smallest, layout.largest);
            if (std::string(layout.name) == "one large mover among small ones" && i == 0)
                size = 12;
            Quaternion turn = layout.turned
                                  ? Quaternion::Euler({between(0, 360), between(0, 360), between(0, 360)})
                                  : Quaternion::Identity();
            PhysicsCollider c =
                i % 2 == 0 ? Sphere(at, size / 2) : Box(at, {size, size * 0.7f, size * 1.3f}, turn);
            // The draw stands before the name test so that it is made for every collider; the
            // other way round, the large mover would skip it and shift all random values after it.
            c.moving = unit(rng) < layout.movingShare ||
                       (std::string(layout.name) == "one large mover among small ones" && i == 0);
            c.enabled = unit(rng) > 0.05f;
            ids.push_back(world.Add(c));
        }
        // Taken before UpdateContacts, on a world that has not been stepped yet, so no earlier
        // contact can hide a pair from the report.
        std::vector<std::pair<int, int>> expected = AllPairsOverlaps(world, ids);
        std::vector<std::pair<int, int>> found;
        for (const ContactPair& pair : world.UpdateContacts())
            found.emplace_back(pair.first, pair.second);
        EXPECT_EQ(found, expected) << layout.name;
        // A layout with movers but no overlap would pass with two empty lists. With a share of 0
        // the empty result is the point, so it is exempt.
        if (layout.movingShare > 0) {
            EXPECT_FALSE(expected.empty()) << layout.name << ": the layout tests nothing";
        }
    }
}

}  // namespace
