/*
 * Walks agents over small flat meshes in fixed steps of a sixtieth of a second and checks where
 * they end, how they turn and how far apart they stay. A test adds polygons to a mesh, adds agents
 * to a crowd on that mesh, gives them destinations and then steps the crowd; nothing moves between
 * steps. Arrival is read from RemainingDistance and rest from a zero velocity. The last tests
 * compare the neighbour grid with the all-pairs search, and look agents up by id after removals.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavigationCrowd.h"

using namespace Pelotrix;

namespace {

// Sixty steps make one second, so loop limits such as 60 * 30 read as 30 seconds.
constexpr float Frame = 1.0f / 60;

// The crowd is handed the mesh's address, so the mesh is declared first: it is built before the
// crowd and destroyed after it. It starts empty, and each test adds its own ground.
class Crowd : public ::testing::Test {
protected:
    NavigationMesh mesh;
    NavigationCrowd crowd{&mesh};

    // Two 10 x 10 islands span x from -15 to -5 and from 5 to 15. The bridge fills the gap between
    // them but is only 2 deep, z from -1 to 1, so a path between the islands has to pass through
    // that strip.
    void Islands() {
        mesh.AddPolygon(NavigationMesh::Rectangle({-10, 0, 0}, 10, 10));
        mesh.AddPolygon(NavigationMesh::Rectangle({10, 0, 0}, 10, 10));
        mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 10, 2));
    }
    // Open ground reaching 10 from the centre each way, so only other agents can stand in the way.
    void Arena() { mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 20, 20)); }

    // Steps until every agent stands still (or the time runs out); checks the surface on the way.
    float Run(float seconds) {
        // The step comes before the check for movement, so agents that have a destination but
        // still stand at zero velocity get a chance to set off. The time returned leaves out the
        // step in which they were found at rest.
        float t = 0;
        for (; t < seconds; t += Frame) {
            crowd.Step(Frame);
            for (const auto& a : crowd.Agents()) {
                EXPECT_GE(mesh.FindPolygon(a->Position()), 0) << "agent " << a->Id() << " left the surface";
                EXPECT_LE(a->Velocity().Magnitude(), a->speed + 1e-3f);
            }
            bool moving = false;
            for (const auto& a : crowd.Agents())
                moving = moving || a->Velocity().SqrMagnitude() > 0;
            if (!moving)
                break;
        }
        return t;
    }
};

struct Trip {
    const char* name;
    Vector3 from, to;
    float stoppingDistance;
};

TEST_F(Crowd, AgentsReachTargetsAcrossTheBridge) {
    Islands();
    const Trip trips[] = {
        {"across, corner to corner", {-14, 0, 4}, {14, 0, -4}, 0},
        {"across and back", {13, 0, -3}, {-13, 0, 3}, 0},
        {"from the bridge", {0, 0, 0}, {-8, 0, 4}, 0},
        {"stopping short", {-14, 0, 0}, {14, 0, 0}, 2},
        {"same island", {-14, 0, -4}, {-6, 0, 4}, 0.5f},
    };
    for (const Trip& trip : trips) {
        // A crowd of its own for each trip keeps agents of earlier trips from standing in the way;
        // the mesh is shared.
        NavigationCrowd c(&mesh);
        CrowdAgent& a = c.Add(trip.from);
        a.stoppingDistance = trip.stoppingDistance;
        ASSERT_TRUE(c.SetDestination(a, trip.to));
        float expectedLength = NavigationMesh::Length(mesh.FindPath(trip.from, trip.to).corners);
        // Computed at once: the remaining distance is known before the first step.
        EXPECT_NEAR(a.RemainingDistance(), expectedLength, 1e-3f) << trip.name;
        int frames = 0;
        // The frames == 0 test lets the loop begin while the agent is still at rest. After that,
        // zero velocity ends it, or the limit of 30 seconds.
        for (; frames < 60 * 30 && (frames == 0 || a.Velocity().SqrMagnitude() > 0); ++frames) {
            c.Step(Frame);
            ASSERT_GE(mesh.FindPolygon(a.Position()), 0) << trip.name << ": left the surface";
        }
        // Callers test arrival as "remaining at most the stopping distance": it must hold exactly.
        EXPECT_LE(a.RemainingDistance(), trip.stoppingDistance) << trip.name;
        // The straight distance is compared here, not the path length, so the last leg must be
        // straight over the stopping distance. For "stopping short" the agent should rest near x =
        // 12.
        EXPECT_NEAR(Vector3::Distance(a.Position(), trip.to), trip.stoppingDistance, 0.05f) << trip.name;
        // Walking at 3.5 with bounded acceleration: not much slower than the path needs.
        EXPECT_LT(frames * Frame, (expectedLength - trip.stoppingDistance) / a.speed + 1.5f) << trip.name;
    }
}

// A walker that goes from target to target, as the nursery's monsters do, arrives at every one:
// the walk never ends a hair short of the stopping point, which would leave it waiting for ever.
TEST_F(Crowd, EveryTripOfALongWanderArrives) {
    Islands();
    // With a stopping distance of 0 the remaining distance has to come down to exactly 0, the
    // hardest case for rounding.
    for (float stopping : {0.0f, 0.2f}) {
        NavigationCrowd c(&mesh);
        CrowdAgent& a = c.Add({-12, 0, 0});
        a.stoppingDistance = stopping;
        uint32_t state = 12345;
        // The fixed start value gives the same targets in each run. Shifting by 8 leaves 24 bits,
        // which a float holds exactly, and dividing by 2 to the 24th scales them to a fraction
        // below 1.
        auto next = [&state](float lo, float hi) {
            state = state * 1664525u + 1013904223u;
            return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (int trip = 0; trip < 60; ++trip) {
            // Targets anywhere, edges and corners included.
            Vector3 target{next(-15, 15), 0, next(-5, 5)};
            // Some targets lie off the surface, such as (0, 0, 4) beside the bridge. They must be
            // accepted as well, and the trip must still end.
            ASSERT_TRUE(c.SetDestination(a, target));
            int frames = 0;
            // Ends on the arrival test and not on velocity, so the next destination may be set
            // while the agent is still moving.
            while (frames < 60 * 30 && a.RemainingDistance() > a.stoppingDistance) {
                c.Step(Frame);
                ++frames;
            }
            ASSERT_LE(a.RemainingDistance(), a.stoppingDistance)
                << "stopping " << stopping << ", trip " << trip << " to " << target.x << ", " << target.z;
        }
    }
}

TEST_F(Crowd, TurnsTowardsWhereItWalks) {
    Arena();
    CrowdAgent& a = crowd.Add({-8, 0, 0});
    a.angularSpeed = 360;
    crowd.SetDestination(a, {8, 0, 0});
    // At 360 degrees a second a step turns at most 6 degrees, so the quarter turn from +z to +x
    // takes about 15 of these 60 steps.
    for (int i = 0; i < 60; ++i)
        crowd.Step(Frame);
    Vector3 forward = a.Rotation() * Vector3::Forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    // Turning is limited by the angular speed: after a tenth of a second at most 36 degrees.
    CrowdAgent& b = crowd.Add({0, 0, -8});
    b.angularSpeed = 360;
    crowd.SetDestination(b, {0, 0, -9});  // straight back, 180 degrees away
    for (int i = 0; i < 6; ++i)
        crowd.Step(Frame);
    // The tolerance works both ways: turning slower than the angular speed fails just as turning
    // faster does.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), b.Rotation()), 36, 1.0f);
}

TEST_F(Crowd, StopAndResumeKeepThePath) {
    Islands();
    CrowdAgent& a = crowd.Add({-14, 0, 4});
    crowd.SetDestination(a, {14, 0, -4});
    for (int i = 0; i < 60; ++i)
        crowd.Step(Frame);
    float remaining = a.RemainingDistance();
    Vector3 at = a.Position();
    // Stopping must hold the agent at once, without letting it coast, yet keep the path and its
    // remaining length for the resume below.
    crowd.SetStopped(a, true);
    for (int i = 0; i < 60; ++i)
        crowd.Step(Frame);
    EXPECT_EQ(a.Position(), at);
    EXPECT_EQ(a.Velocity(), Vector3::Zero());
    EXPECT_TRUE(a.HasPath());
    EXPECT_NEAR(a.RemainingDistance(), remaining, 1e-4f);
    crowd.SetStopped(a, false);
    Run(20);
    EXPECT_LT(Vector3::Distance(a.Position(), {14, 0, -4}), 0.05f);
}

TEST_F(Crowd, MovedWhileStoppedItWalksOnFromTheNewPlace) {
    Islands();
    CrowdAgent& a = crowd.Add({-14, 0, 0});
    crowd.SetDestination(a, {14, 0, 0});
    crowd.SetStopped(a, true);
    crowd.Place(a, {12, 5, 4});  // dragged onto the other island, held above it
    EXPECT_NEAR(a.Position().y, 0, 1e-4f);
    EXPECT_NEAR(a.Position().x, 12, 1e-4f);
    crowd.Place(a, {30, 0, 0});  // dropped over water: back onto the nearest walkable point
    EXPECT_NEAR(a.Position().x, 15, 1e-4f);
    // No new destination is given after the two moves. The agent must walk to the old one from x =
    // 15, a single unit away, and not along the path planned from x = -14.
    crowd.SetStopped(a, false);
    Run(5);
    EXPECT_LT(Vector3::Distance(a.Position(), {14, 0, 0}), 0.05f);
}

TEST_F(Crowd, DisabledAgentNeitherMovesNorBlocksAndWarpsWhenEnabled) {
    Arena();
    CrowdAgent& walker = crowd.Add({-5, 0, 0});
    CrowdAgent& idle = crowd.Add({0, 0, 0});
    // A disabled agent refuses destinations, and the refused one is not kept: after enabling below
    // it has no path until a new one is set.
    crowd.SetEnabled(idle, false, idle.Position());
    EXPECT_FALSE(crowd.SetDestination(idle, {5, 0, 5}));
    crowd.SetDestination(walker, {5, 0, 0});
    Run(10);
    // Walked straight through the disabled agent's spot.
    EXPECT_LT(Vector3::Distance(walker.Position(), {5, 0, 0}), 0.05f);
    EXPECT_EQ(idle.Position(), Vector3::Zero());
    // The height of 2 is dropped, because enabling puts the agent on the surface under the given
    // point.
    crowd.SetEnabled(idle, true, {3, 2, 3});
    EXPECT_EQ(idle.Position(), (Vector3{3, 0, 3}));
    EXPECT_FALSE(idle.HasPath());
    EXPECT_TRUE(crowd.SetDestination(idle, {-3, 0, -3}));
}

// One agent is added for each entry in starts, and all of them share the destination and stopping
// distance.
struct Gathering {
    const char* name;
    std::vector<Vector3> starts;
    Vector3 destination;
    float stoppingDistance;
};

TEST_F(Crowd, AgentsWithOneDestinationEndApart) {
    Arena();
    const Gathering cases[] = {
        {"two from opposite sides", {{-6, 0, 0}, {6, 0, 0}}, {0, 0, 0}, 0},
        {"two one behind the other", {{-6, 0, 0}, {-8, 0, 0}}, {3, 0, 0}, 0},
        {"two side by side", {{-6, 0, -0.5f}, {-6, 0, 0.5f}}, {3, 0, 0}, 0.2f},
        {"two starting on one spot", {{-4, 0, 0}, {-4, 0, 0}}, {4, 0, 4}, 0},
        {"six around", {{-6, 0, 0}, {6, 0, 0}, {0, 0, -6}, {0, 0, 6}, {-5, 0, -5}, {5, 0, 5}}, {0, 0, 0}, 0},
    };
    for (const Gathering& g : cases) {
        NavigationCrowd c(&mesh);
        for (Vector3 s : g.starts) {
            CrowdAgent& a = c.Add(s);
            a.stoppingDistance = g.stoppingDistance;
        }
        // Destinations are given once all agents are in place, so they set off in the same step.
        for (const auto& a : c.Agents())
            c.SetDestination(*a, g.destination);
        float t = 0;
        bool moving = true;
        for (; t < 30 && moving; t += Frame) {
            c.Step(Frame);
            moving = false;
            for (const auto& a : c.Agents())
                moving = moving || a->Velocity().SqrMagnitude() > 0;
        }
        EXPECT_FALSE(moving) << g.name << ": still shoving after 30 s";
        const auto& agents = c.Agents();
        for (size_t i = 0; i < agents.size(); ++i) {
            // The agents cannot all stand on the one point, yet each must report that it has
            // arrived. An agent kept off the destination by others therefore cannot go by its
            // straight distance to it.
            EXPECT_LE(agents[i]->RemainingDistance(), g.stoppingDistance + 1e-2f) << g.name;
            // Close to the destination: within a ring of agents around it.
            EXPECT_LT(Vector3::Distance(agents[i]->Position(), g.destination), 2.5f) << g.name;
            // Starting at i + 1 checks each pair once and never an agent against itself. An
            // overlap of 0.02 is tolerated.
            for (size_t j = i + 1; j < agents.size(); ++j)
                EXPECT_GE(Vector3::Distance(agents[i]->Position(), agents[j]->Position()),
                          agents[i]->radius + agents[j]->radius - 0.02f)
                    << g.name << ": agents " << i << " and " << j << " on one spot";
        }
    }
}

TEST_F(Crowd, HeadOnWalkersPassEachOther) {
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 20, 4));  // a corridor
    // This reference is used after the second Add, so agents must keep their address while the
    // crowd grows.
    CrowdAgent& a = crowd.Add({-8, 0, 0});
    CrowdAgent& b = crowd.Add({8, 0, 0});
    crowd.SetDestination(a, {8, 0, 0});
    crowd.SetDestination(b, {-8, 0, 0});
    float minGap = 100;
    // Steps by hand instead of calling Run, because the gap has to be measured after each step to
    // catch the closest moment.
    for (int i = 0; i < 60 * 15; ++i) {
        crowd.Step(Frame);
        minGap = std::min(minGap, Vector3::Distance(a.Position(), b.Position()));
    }
    EXPECT_LT(Vector3::Distance(a.Position(), {8, 0, 0}), 0.05f);
    EXPECT_LT(Vector3::Distance(b.Position(), {-8, 0, 0}), 0.05f);
    EXPECT_GE(minGap, a.radius + b.radius - 0.1f);
}

TEST_F(Crowd, WalkerGoesAroundAnAgentStandingInItsWay) {
    Arena();
    CrowdAgent& walker = crowd.Add({-6, 0, 0});
    CrowdAgent& standing = crowd.Add({0, 0, 0});
    // Stopped is not disabled: the agent stays an obstacle, and must not be shoved aside by the
    // walker.
    crowd.SetStopped(standing, true);
    crowd.SetDestination(walker, {6, 0, 0});
    float minGap = 100;
    for (int i = 0; i < 60 * 10; ++i) {
        crowd.Step(Frame);
        minGap = std::min(minGap, Vector3::Distance(walker.Position(), standing.Position()));
    }
    EXPECT_EQ(standing.Position(), Vector3::Zero());
    EXPECT_LT(Vector3::Distance(walker.Position(), {6, 0, 0}), 0.05f);
    EXPECT_GE(minGap, walker.radius + standing.radius - 0.05f);
}

TEST_F(Crowd, NewDestinationReplacesTheOldAndResetEndsTheWalk) {
    Arena();
    CrowdAgent& a = crowd.Add({0, 0, 0});
    crowd.SetDestination(a, {5, 0, 0});
    for (int i = 0; i < 30; ++i)
        crowd.Step(Frame);
    // Given half a second into the walk, while the agent is heading the other way.
    crowd.SetDestination(a, {-5, 0, 0});
    EXPECT_EQ(a.Destination(), (Vector3{-5, 0, 0}));
    Run(10);
    EXPECT_LT(Vector3::Distance(a.Position(), {-5, 0, 0}), 0.05f);
    crowd.SetDestination(a, {5, 0, 5});
    crowd.ResetPath(a);
    EXPECT_FALSE(a.HasPath());
    // Without a path the remaining distance is 0, the same as on arrival, so HasPath is needed to
    // tell the two apart.
    EXPECT_EQ(a.RemainingDistance(), 0);
    Vector3 at = a.Position();
    crowd.Step(Frame);
    EXPECT_EQ(a.Position(), at);
}

}  // namespace

namespace {

// A crowd steps the same with its neighbour grid as when every agent is compared with every
// other: a herd let loose from one spot (pushed apart), walkers crossing it, agents of mixed
// radii, one disabled and one stopped.
TEST(CrowdNeighbours, TheGridStepsLikeTheAllPairsSearch) {
    struct Case {
        const char* name;
        int agents;
        float spread;   // start within +-spread of the centre
        float walkers;  // share given a far destination
    };
    const Case cases[] = {
        {"a herd from one spot", 70, 0.0f, 0.3f},
        {"a dense crowd crossing", 90, 3.0f, 0.8f},
        {"scattered walkers", 60, 18.0f, 1.0f},
    };
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 40, 40));
    for (const Case& c : cases) {
        NavigationCrowd withGrid(&mesh), allPairs(&mesh);
        // Set before any agent is added, so the two crowds differ in nothing but the search from
        // the first step on.
        allPairs.useNeighbourGrid = false;
        for (NavigationCrowd* crowd : {&withGrid, &allPairs}) {
            // Seeding again for each crowd gives both the same agents. The number of draws depends
            // on who gets a destination, so the calls to next() must stay in the same order for
            // both.
            unsigned seed = 5;
            auto next = [&seed] {
                seed = seed * 1103515245u + 12345u;
                return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
            };
            for (int i = 0; i < c.agents; ++i) {
                CrowdAgent& a = crowd->Add({(next() * 2 - 1) * c.spread, 0, (next() * 2 - 1) * c.spread});
                // Radii run from 0.3 to 0.8, so the grid must find a large neighbour that a search
                // sized for small agents would miss.
                a.radius = 0.3f + 0.5f * next();
                a.stoppingDistance = 0.2f;
                if (next() < c.walkers)
                    crowd->SetDestination(a, {(next() * 2 - 1) * 18, 0, (next() * 2 - 1) * 18});
                if (i == 3)
                    crowd->SetEnabled(a, false, a.Position());
                if (i == 4)
                    crowd->SetStopped(a, true);
            }
        }
        for (int frame = 0; frame < 150; ++frame) {
            withGrid.Step(Frame);
            allPairs.Step(Frame);
        }
        // Guards against an empty success: two crowds in which nobody walks would also agree. For
        // the herd, some agent must end more than 1 unit from the starting spot.
        bool moved = false;
        for (size_t i = 0; i < withGrid.Agents().size(); ++i) {
            const CrowdAgent& a = *withGrid.Agents()[i];
            const CrowdAgent& b = *allPairs.Agents()[i];
            ASSERT_EQ(a.Position(), b.Position()) << c.name << ", agent " << a.Id();
            ASSERT_EQ(a.Velocity(), b.Velocity()) << c.name << ", agent " << a.Id();
            ASSERT_EQ(a.Destination(), b.Destination()) << c.name << ", agent " << a.Id();
            moved = moved || Vector3::Distance(a.Position(), Vector3{}) > c.spread + 1;
        }
        EXPECT_TRUE(moved) << c.name << ": nobody went anywhere";
    }
}

TEST(CrowdNeighbours, AgentsAreFoundByIdAfterOthersLeave) {
    NavigationMesh mesh;
    mesh.AddPolygon(NavigationMesh::Rectangle({0, 0, 0}, 10, 10));
    NavigationCrowd crowd(&mesh);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(crowd.Add({static_cast<float>(i), 0, 0}).Id());
    // Removes the first and a middle agent, so those left no longer sit at the index they were
    // added at, and Find has to go by id.
    crowd.Remove(ids[0]);
    crowd.Remove(ids[3]);
    for (size_t i = 0; i < ids.size(); ++i) {
        CrowdAgent* found = crowd.Find(ids[i]);
        if (i == 0 || i == 3) {
            EXPECT_EQ(found, nullptr) << ids[i];
        } else {
            ASSERT_NE(found, nullptr) << ids[i];
            EXPECT_EQ(found->Id(), ids[i]);
        }
    }
    // One past the last id counts as unknown because ids are expected to be handed out in rising
    // order.
    EXPECT_EQ(crowd.Find(ids.back() + 1), nullptr);
    EXPECT_EQ(crowd.Find(0), nullptr);
}

}  // namespace
