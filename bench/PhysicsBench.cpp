#include <benchmark/benchmark.h>

#include <vector>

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
