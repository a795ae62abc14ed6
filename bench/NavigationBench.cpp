/*
 * Times a frame of a chase between two sides of ten, first on NavigationCrowd directly and then
 * through components run by an engine. Both versions lay the same floor of sixteen squares, line
 * the sides up at z = -8 and z = 8, and send each agent towards its nearest opponent. Positions
 * carry over from one iteration to the next, so the figure covers the approach and whatever
 * follows it, not just the starting line-up.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationCrowd.h"

using namespace Pelotrix;

namespace {

// The fight: a 20 x 20 arena in 4 x 4 cells, two sides of ten agents that each frame walk towards
// the nearest agent of the other side, as the fighting units do.
void BM_ArenaCrowdFrame(benchmark::State& state) {
    NavigationMesh mesh;
    // The coordinates run from -7.5 to 7.5 in steps of 5, the side of a square, so neighbouring
    // squares meet without a gap.
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            mesh.AddPolygon(NavigationMesh::Rectangle({-7.5f + x * 5, 0, -7.5f + z * 5}, 5, 5));
    NavigationCrowd crowd(&mesh);
    std::vector<CrowdAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        bool enemy = i >= 10;
        CrowdAgent& a = crowd.Add({-8.0f + (i % 10) * 1.7f, 0, enemy ? 8.0f : -8.0f});
        a.stoppingDistance = 1.5f;
        // The pointers are kept while more agents are added, so this relies on Add leaving earlier
        // agents where they are.
        agents.push_back(&a);
    }
    const float frame = 1.0f / 60;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            // Agents 0 to 9 search 10 to 19, and the others search 0 to 9.
            int first = i < 10 ? 10 : 0;
            float best = std::numeric_limits<float>::infinity();
            Vector3 target;
            for (int j = first; j < first + 10; ++j) {
                float d = Vector3::Distance(agents[i]->Position(), agents[j]->Position());
                // Starting from infinity, the first opponent is taken at once. The strict
                // comparison then keeps the lower index when two are equally near.
                if (d < best)
                    best = d, target = agents[j]->Position();
            }
            crowd.SetDestination(*agents[i], target);
        }
        // One step for the whole crowd, after the twenty destinations are set.
        crowd.Step(frame);
    }
    state.counters["agents"] = 20;
}
BENCHMARK(BM_ArenaCrowdFrame)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The same fight in a scene: 20 objects whose agent components each frame head for the nearest
// object of the other side, and one engine frame that steps them and moves their transforms.
class Chaser : public Component {
public:
    // Not owned; the transforms must outlive their use in Update.
    std::vector<Transform*> opponents;

protected:
    void Awake() override { _agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        float best = std::numeric_limits<float>::infinity();
        Vector3 target;
        for (Transform* t : opponents) {
            float d = Vector3::Distance(transform().position(), t->position());
            if (d < best)
                best = d, target = t->position();
        }
        // With no opponents the target would be a default Vector3; the benchmark gives each chaser
        // ten.
        _agent->SetDestination(target);
    }

private:
    NavMeshAgent* _agent = nullptr;
};

void BM_ArenaAgentsEngineFrame(benchmark::State& state) {
    Engine engine;
    GameObject& arena = GameObject::Create("Arena");
    auto& surface = arena.AddComponent<NavMeshSurface>();
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z)
            surface.AddRectangle({-7.5f + x * 5, 0, -7.5f + z * 5}, 5, 5);
    std::vector<Transform*> sides[2];
    std::vector<Chaser*> chasers;
    for (int i = 0; i < 20; ++i) {
        bool enemy = i >= 10;
        GameObject& unit = GameObject::Create("Unit");
        unit.transform().localPosition = {-8.0f + (i % 10) * 1.7f, 0, enemy ? 8.0f : -8.0f};
        // The agent is added before the Chaser because Chaser::Awake looks it up once and Update
        // uses the pointer without a check.
        unit.AddComponent<NavMeshAgent>().stoppingDistance = 1.5f;
        chasers.push_back(&unit.AddComponent<Chaser>());
        // The bool serves as the index: false is side 0, true is side 1.
        sides[enemy].push_back(&unit.transform());
    }
    // A second loop, because each list is copied and must already hold its ten transforms. Units 0
    // to 9 get side 1, the rest side 0.
    for (int i = 0; i < 20; ++i)
        chasers[i]->opponents = sides[i < 10 ? 1 : 0];
    for (auto _ : state)
        engine.RunFrame();
    state.counters["agents"] = 20;
}
BENCHMARK(BM_ArenaAgentsEngineFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
