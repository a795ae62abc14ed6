/*
 * Runs NavMeshAgent components inside a real Engine, from scene objects through frames to the
 * resulting transforms. NavMeshSurface components supply the walkable polygons, SetDestination
 * computes the path during the call, and each RunFrame moves the agents and writes the result to
 * their objects. In the other direction, a transform changed by a test is taken over by the agent
 * on the next frame. SetDestination returns false while the agent is on no surface, so the ground
 * has to exist first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace Pelotrix {
namespace {

// Slack for positions the mesh computes directly; where an agent walks to a stop, the position
// checks allow 0.05 instead.
constexpr float Tolerance = 1e-3f;

// Drops y, so an error in height does not show here and has to be checked separately.
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Two 10 x 10 islands 10 apart, joined by a bridge 2 wide, each a surface object of its own placed
// where the scene puts it; the polygons are in the objects' own space.
void BuildIslands(Vector3 offset = {}) {
    // With no offset the islands cover x from -15 to -5 and from 5 to 15, both with z from -5 to
    // 5.
    GameObject& left = GameObject::Create("LeftIsland");
    left.transform().localPosition = offset + Vector3{-10, 0, 0};
    left.AddComponent<NavMeshSurface>().AddRectangle({}, 10, 10);
    GameObject& right = GameObject::Create("RightIsland");
    right.transform().localPosition = offset + Vector3{10, 0, 0};
    right.AddComponent<NavMeshSurface>().AddRectangle({}, 10, 10);
    GameObject& bridge = GameObject::Create("Bridge");
    bridge.transform().localPosition = offset;
    // Turned by 90 degrees, the 2 by 10 rectangle spans x from -5 to 5 and z from -1 to 1 and just
    // meets both islands. Unturned it would reach neither.
    bridge.transform().SetLocalEulerAngles({0, 90, 0});  // laid out along its own z
    bridge.AddComponent<NavMeshSurface>().AddRectangle({}, 2, 10);
}

// One surface from -10 to 10 on both axes, with no gap to cross.
void BuildArena() {
    GameObject& arena = GameObject::Create("Arena");
    arena.AddComponent<NavMeshSurface>().AddRectangle({}, 20, 20);
}

class Agents : public ::testing::Test {
protected:
    // Discards the lines logged so far, so that a test which counts lines sees its own. SetUp runs
    // after the engine member is built, so lines from its start go too.
    void SetUp() override { Debug::TakeLines(); }

    NavMeshAgent& Agent(std::string name, Vector3 position, float stoppingDistance = 0) {
        GameObject& object = GameObject::Create(std::move(name));
        // Set before the component is added, so the agent finds its place on the surface there and
        // can take a destination without a frame in between.
        object.transform().localPosition = position;
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.stoppingDistance = stoppingDistance;
        return agent;
    }

    // Frames until no agent moves any more (or the time is up); every frame each agent's object
    // stands where the surface is.
    void RunUntilStill(const std::vector<NavMeshAgent*>& agents, float seconds = 30) {
        // The default of 30 seconds comes to 1800 frames. Running out of time is no failure here,
        // so callers check afterwards where the agents ended up.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            engine.RunFrame();
            bool moving = false;
            for (NavMeshAgent* a : agents) {
                Vector3 p = a->transform().position();
                // The distance counts height as well, so a radius of 0.01 accepts just points that
                // lie on the surface.
                std::optional<NavMeshHit> ground = NavMesh::SamplePosition(p, 0.01f);
                EXPECT_TRUE(ground.has_value())
                    << a->gameObject().name << " left the surface at frame " << frame;
                moving = moving || a->velocity().SqrMagnitude() > 0;
            }
            // Frame 0 does not end the loop, as an agent may not have gained speed yet.
            if (!moving && frame > 0)
                return;
        }
    }

    Engine engine;
};

struct Trip {
    const char* name;
    Vector3 from, to;
    float stoppingDistance;
};

TEST_F(Agents, ReachTheirDestinationsAcrossTheBridge) {
    BuildIslands();
    const Trip trips[] = {
        {"across, corner to corner", {-13, 0, 4}, {13, 0, -4}, 0},
        {"across and back, stopping short", {12, 0, -3}, {-12, 0, 3}, 1.5f},
        {"on one island", {-13, 0, -3}, {-7, 0, 3}, 0},
        {"to a point off the surface", {-12, 0, 0}, {12, 0, 9}, 0},  // ends at the island's edge
    };
    for (const Trip& t : trips) {
        NavMeshAgent& agent = Agent(t.name, t.from, t.stoppingDistance);
        agent.speed = 4;
        ASSERT_TRUE(agent.SetDestination(t.to)) << t.name;
        EXPECT_FALSE(agent.pathPending()) << t.name;
        EXPECT_TRUE(agent.hasPath()) << t.name;
        // The expected end is the target pulled onto the surface: {12, 0, 9} becomes {12, 0, 5} on
        // the island's edge, while the other targets already lie on it.
        Vector3 end = NavMesh::SamplePosition(t.to, 100)->position;
        EXPECT_NEAR(Flat(agent.destination(), end), 0, Tolerance) << t.name;
        // Between the islands the walk stays on the bridge.
        for (int frame = 0; frame < 30 * 60 && agent.velocity().SqrMagnitude() + (frame == 0) > 0; ++frame) {
            // Velocity is still zero before the first frame, so the condition adds (frame == 0) to
            // get the loop started; later a standing agent ends it.
            engine.RunFrame();
            Vector3 p = agent.transform().position();
            if (std::abs(p.x) < 5) {
                EXPECT_LE(std::abs(p.z), 1 + Tolerance) << t.name << " left the bridge at x = " << p.x;
            }
        }
        Vector3 p = agent.transform().position();
        // The last stretch is straight, so the flat distance equals the path left: with a stopping
        // distance of 1.5 the agent must halt 1.5 from the end, not nearer.
        EXPECT_NEAR(Flat(p, end), t.stoppingDistance, 0.05f) << t.name;
        EXPECT_LE(agent.remainingDistance(), t.stoppingDistance + 0.05f) << t.name;
        EXPECT_NEAR(p.y, 0, Tolerance) << t.name;
        // Removed at once, so that the next trip's agent does not have to walk around this one.
        Object::DestroyImmediate(&agent.gameObject());
    }
}

TEST_F(Agents, RemainingDistanceShrinksAsTheAgentWalksAndItFacesTheWay) {
    BuildArena();
    NavMeshAgent& agent = Agent("Walker", {-6, 0, 0});
    agent.speed = 2;
    // Full speed is reached after 0.02 seconds, so 60 frames at speed 2 cover almost 2 units: the
    // remaining distance falls from 12 to 10 and x goes from -6 to -4.
    agent.acceleration = 100;
    agent.angularSpeed = 720;
    EXPECT_EQ(agent.remainingDistance(), 0);
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_NEAR(agent.remainingDistance(), 12, Tolerance);  // known at once: nothing is pending
    engine.RunFrames(60);
    EXPECT_NEAR(agent.remainingDistance(), 10, 0.05f);
    EXPECT_NEAR(agent.transform().position().x, -4, 0.05f);
    EXPECT_NEAR(agent.velocity().x, 2, 0.05f);
    // The object starts out facing +z and has 90 degrees to turn, an eighth of a second at 720
    // degrees per second. A dot product above 0.99 means within about 8 degrees.
    EXPECT_GT(Vector3::Dot(agent.transform().forward(), Vector3::Right()), 0.99f);
    // The 10 units left take 5 seconds at speed 2; the sixth leaves room for braking.
    engine.RunFrames(6 * 60);
    EXPECT_NEAR(agent.remainingDistance(), 0, 0.01f);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
}

TEST_F(Agents, StoppedAgentStandsKeepingItsPathAndWalksOnWhenResumed) {
    BuildIslands();
    NavMeshAgent& agent = Agent("Walker", {-12, 0, 0});
    ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
    engine.RunFrames(60);
    // Stopping takes away the speed but not the path, so resuming below needs no new
    // SetDestination.
    agent.SetStopped(true);
    EXPECT_TRUE(agent.isStopped());
    Vector3 held = agent.transform().position();
    float remaining = agent.remainingDistance();
    engine.RunFrames(120);
    // Compared exactly: a stopped agent must not drift at all over the 120 frames.
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.remainingDistance(), remaining, Tolerance);
    agent.SetStopped(false);
    RunUntilStill({&agent});
    EXPECT_NEAR(Flat(agent.transform().position(), {12, 0, 0}), 0, 0.05f);
}

TEST_F(Agents, ObjectMovedByOthersWalksOnFromWhereItWasPut) {
    BuildIslands();
    NavMeshAgent& agent = Agent("Monster", {-12, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 0}));
    // A drag: stopped, carried to the other island, dropped and resumed.
    agent.SetStopped(true);
    // The path was computed from {-12, 0, 0} and stays on the left island. From here the agent has
    // to cross the bridge, so the old corners are of no use.
    agent.transform().SetPosition({12, 0, 3});
    // A frame while still stopped: the agent must take over the new position instead of writing
    // its old one back.
    engine.RunFrame();
    EXPECT_NEAR(Flat(agent.transform().position(), {12, 0, 3}), 0, Tolerance);
    agent.SetStopped(false);
    RunUntilStill({&agent});
    EXPECT_NEAR(Flat(agent.transform().position(), {-8, 0, 0}), 0, 0.05f);

    // Raised or turned while standing: the next frame puts it back on the surface, turned as it was set.
    Quaternion turned = Quaternion::Euler(0, 135, 0);
    agent.transform().SetPosition(agent.transform().position() + Vector3{0, 2, 0});
    agent.transform().SetRotation(turned);
    engine.RunFrame();
    EXPECT_NEAR(agent.transform().position().y, 0, Tolerance);
    EXPECT_LT(Quaternion::Angle(agent.transform().rotation(), turned), 0.1f);
}

TEST_F(Agents, TwoAgentsWithTheSameDestinationEndApart) {
    BuildArena();
    NavMeshAgent& a = Agent("A", {-6, 0, -1});
    NavMeshAgent& b = Agent("B", {-6, 0, 1});
    NavMeshAgent& c = Agent("C", {6, 0, 0});
    for (NavMeshAgent* agent : {&a, &b, &c})
        ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    RunUntilStill({&a, &b, &c});
    const NavMeshAgent* all[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i]->velocity(), Vector3::Zero());
        // Any two agents must end 0.95 apart, so at most one stands on the target and the others
        // settle around it; 2.5 bounds how far out.
        EXPECT_LT(Flat(all[i]->transform().position(), {}), 2.5f) << all[i]->gameObject().name;
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GE(Flat(all[i]->transform().position(), all[j]->transform().position()), 0.95f)
                << all[i]->gameObject().name << " and " << all[j]->gameObject().name;
    }
}

TEST_F(Agents, DisabledAgentLeavesItsObjectAloneAndEnablingPutsItOnTheSurface) {
    BuildArena();
    NavMeshAgent& agent = Agent("Unit", {0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    // Both calls must report failure while disabled, even though the points lie on the surface.
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    agent.transform().SetPosition({-3, 4, 2});
    engine.RunFrames(30);
    // This spot is 4 above the ground, and the comparison is exact: a disabled agent does not pull
    // its object down.
    EXPECT_EQ(agent.transform().position(), (Vector3{-3, 4, 2}));

    // Enabling reads where the object is now and puts it on the surface within the call, here from
    // y = 4 to 0. The earlier path does not come back, so a new destination is needed.
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), {-3, 0, 2}), 0, Tolerance);
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({2, 0, 2}));
    RunUntilStill({&agent});
    EXPECT_NEAR(Flat(agent.transform().position(), {2, 0, 2}), 0, 0.05f);

    // Paused game time: nobody walks.
    ASSERT_TRUE(agent.SetDestination({-2, 0, 2}));
    Time::SetTimeScale(0);
    // Frames still run at scale 0 but cover no game time, so the accepted destination leads to no
    // step.
    engine.RunFrames(30);
    EXPECT_NEAR(Flat(agent.transform().position(), {2, 0, 2}), 0, 0.05f);
    Time::SetTimeScale(1);
}

TEST_F(Agents, WarpPutsTheObjectOnTheSurfaceAtOnceAndDropsThePath) {
    BuildIslands();
    NavMeshAgent& agent = Agent("Jumper", {-12, 0, 0});
    ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
    // The point need not be on the surface: the agent lands on the nearest walkable one, here 3
    // lower.
    EXPECT_TRUE(agent.Warp({8, 3, 2}));
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), {8, 0, 2}), 0, Tolerance);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.Warp({0, 0, 3}));  // over the water: the nearest point of the bridge
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), {0, 0, 1}), 0, Tolerance);
    // Further frames must not walk it on towards the old destination {12, 0, 0}.
    engine.RunFrames(10);
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), {0, 0, 1}), 0, Tolerance);
}

struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
    // Compared just when found is true; the other rows leave it empty.
    Vector3 position;
};

TEST_F(Agents, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
    EXPECT_FALSE(NavMesh::SamplePosition({}, 100).has_value());  // no surfaces yet
    // Raised by 2, so that heights come out wrong if the objects' transforms are ignored.
    BuildIslands({0, 2, 0});
    // Distance is measured in three dimensions: {-12, 5, 3} is 3 above the island at y = 2, so a
    // radius of 3.5 finds it and 2.5 does not.
    const SampleCase cases[] = {
        {"on an island", {-12, 2, 3}, 0.1f, true, {-12, 2, 3}},
        {"above an island", {-12, 5, 3}, 3.5f, true, {-12, 2, 3}},
        {"too high above it", {-12, 5, 3}, 2.5f, false, {}},
        {"beside the bridge", {0, 2, 2.5f}, 2, true, {0, 2, 1}},
        {"far out at sea", {0, 2, 40}, 10, false, {}},
        {"beside the bridge, any distance", {0, 2, 3}, NavigationMesh::Infinity, true, {0, 2, 1}},
    };
    for (const SampleCase& c : cases) {
        std::optional<NavMeshHit> hit = NavMesh::SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found) << c.name;
        if (hit) {
            EXPECT_NEAR(Vector3::Distance(hit->position, c.position), 0, Tolerance) << c.name;
            EXPECT_NEAR(hit->distance, Vector3::Distance(c.point, c.position), Tolerance) << c.name;
        }
    }
    // A surface that goes takes its area with it.
    GameObject::Find("Bridge")->GetComponent<NavMeshSurface>()->SetEnabled(false);
    // With the bridge gone, the nearest ground to x = -1 is the left island's edge at -5, 4 away,
    // against 6 to the right island.
    EXPECT_NEAR(Vector3::Distance(NavMesh::SamplePosition({-1, 2, 0}, 10)->position, {-5, 2, 0}), 0,
                Tolerance);
}

TEST_F(Agents, UnwalkablePolygonIsLeftOutAndLogged) {
    GameObject& ground = GameObject::Create("Ground");
    auto& surface = ground.AddComponent<NavMeshSurface>();
    surface.AddPolygon({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});                        // no area
    surface.AddPolygon({{0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {4, 0, 4}, {0, 0, 4}});  // not convex
    surface.AddRectangle({10, 0, 0}, 2, 2);
    // The valid rectangle covers x from 9 to 11 and z from -1 to 1, so its nearest point is {9, 0,
    // 1}. Either of the refused polygons would have offered closer ground.
    std::optional<NavMeshHit> hit = NavMesh::SamplePosition({2, 0, 2}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(Vector3::Distance(hit->position, {9, 0, 1}), 0, Tolerance);
    std::vector<std::string> lines = Debug::TakeLines();
    // Each comparison below adds 0 or 1, so the sum is the number of matching lines, one per
    // refused polygon.
    int logged = 0;
    for (const std::string& line : lines)
        logged += line.find("of 'Ground' left out") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

TEST_F(Agents, AgentCreatedBeforeItsSurfaceWalksOnceTheSurfaceExists) {
    NavMeshAgent& agent = Agent("Early", {1, 0.5f, 1});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    BuildArena();
    // During this frame the agent finds the surface made after it, without any call on the agent,
    // and comes down from y = 0.5 to 0.
    engine.RunFrame();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0, Tolerance);
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    RunUntilStill({&agent});
    EXPECT_NEAR(Flat(agent.transform().position(), {5, 0, 5}), 0, 0.05f);
}

TEST(NavigationScenes, EachSceneWalksOnlyItsOwnSurfaces) {
    Engine engine;
    engine.RegisterScene(0, [](Scene&) { BuildIslands(); });
    engine.RegisterScene(1, [](Scene&) { BuildArena(); });
    engine.LoadSceneNow(0);
    // The two probes tell the scenes apart: {-12, 0, 0} is on the left island but beyond the
    // arena's edge at x = -10, and {0, 0, 8} is in the arena but off islands and bridge.
    EXPECT_TRUE(NavMesh::SamplePosition({-12, 0, 0}, 0.1f).has_value());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 8}, 0.1f).has_value());
    // Loading scene 1 must take away the surfaces of scene 0, not add to them.
    engine.LoadSceneNow(1);
    EXPECT_FALSE(NavMesh::SamplePosition({-12, 0, 0}, 0.1f).has_value());
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 8}, 0.1f).has_value());
}

}  // namespace
}  // namespace Pelotrix
