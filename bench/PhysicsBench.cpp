#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace Pelotrix;

namespace {

// A stacked board of 150 tiles: 8 x 8, 7 x 7 and 6 x 6 tiles on three levels, each level offset by
// half a tile so that every upper tile covers four below it, and one tile on top.
std::vector<Vector3> BoardTiles() {
    std::vector<Vector3> tiles;
    const int sides[] = {8, 7, 6};
    for (int level = 0; level < 3; ++level) {
        int n = sides[level];
        float offset = -(n - 1) / 2.0f;
        for (int x = 0; x < n; ++x)
            for (int z = 0; z < n; ++z)
                tiles.push_back({offset + x, level * 0.5f, (offset + z) * 1.4f});
    }
    tiles.push_back({0, 1.5f, 0});
    return tiles;
}

const Vector3 TileScale{1, 0.5f, 1.4f};

void BM_BoardCoverSweeps(benchmark::State& state) {
    PhysicsWorld world;
    std::vector<Vector3> tiles = BoardTiles();
    for (Vector3 p : tiles) {
        PhysicsCollider c;
        c.center = p;
        c.halfExtents = TileScale * 0.5f;
        world.Add(c);
    }
    size_t found = 0;
    for (auto _ : state) {
        for (Vector3 p : tiles) {
            std::vector<PhysicsHit> hits = world.BoxCastAll(p, {TileScale.x / 3, 0.1f, TileScale.z / 3},
                                                            Vector3::Up(), Quaternion::Identity(), 0.5f);
            found += hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["hitsPerBoard"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardCoverSweeps)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The same board as scene objects: tiles under a board root, scaled to their size, each with a unit
// box collider, every sweep made through the facade (which reads the tiles' transforms first).
void BM_BoardCoverSweepsThroughColliders(benchmark::State& state) {
    // range(0) == 1: one sync for the whole board, as a batch of cover checks may do.
    const bool batch = state.range(0) == 1;
    Engine engine;
    GameObject& board = GameObject::Create("Board");
    board.transform().localPosition = {0, 1, 0};
    std::vector<Transform*> tiles;
    for (Vector3 p : BoardTiles()) {
        GameObject& tile = GameObject::Create("Tile", &board.transform());
        tile.transform().localPosition = p;
        tile.transform().localScale = TileScale;
        tile.AddComponent<BoxCollider>();
        tiles.push_back(&tile.transform());
    }
    size_t found = 0;
    for (auto _ : state) {
        if (batch) {
            Physics::SyncTransforms();
            Physics::autoSyncTransforms = false;
        }
        for (Transform* t : tiles) {
            Vector3 s = t->localScale;
            std::vector<RaycastHit> hits = Physics::BoxCastAll(t->position(), {s.x / 3, 0.1f, s.z / 3},
                                                               Vector3::Up(), Quaternion::Identity(), 0.5f);
            found += hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
        Physics::autoSyncTransforms = true;
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["hitsPerBoard"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardCoverSweepsThroughColliders)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_PointerRay(benchmark::State& state) {
    PhysicsWorld world;
    for (Vector3 p : BoardTiles()) {
        PhysicsCollider c;
        c.center = p;
        c.halfExtents = TileScale * 0.5f;
        world.Add(c);
    }
    Ray ray({0.2f, 20, -12}, Vector3{0, -20, 12}.Normalized());
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Raycast(ray));
}
BENCHMARK(BM_PointerRay)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
