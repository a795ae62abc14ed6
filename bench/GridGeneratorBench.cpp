// Board set-up cost: creating an authored board's tiles (each finding its blockers) and
// dealing mob kinds onto it, for every board of assets/mahjong/boards.json.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "mahjong/BoardLayout.h"
#include "mahjong/GridGenerator.h"
#include "mahjong/LevelEnvSO.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {

using namespace Pelotrix;

// Loaded on the first call and kept until the program ends, so references to a layout stay valid
// in the tiles' callbacks and across benchmarks.
const std::vector<BoardLayout>& Layouts() {
    static const std::vector<BoardLayout> layouts =
        BoardLayout::LoadFile(std::string(PELOTRIX_ASSETS_DIR) + "/mahjong/boards.json");
    return layouts;
}

// Returns the tiles in layout order. Their callbacks hold the layout by reference, so it must
// outlive them.
std::vector<Ref<Tile>> BuildBoard(const BoardLayout& layout) {
    auto objects = std::make_shared<std::vector<GameObject*>>();
    Template board = [&](Scene& scene) -> GameObject& {
        GameObject& root = scene.CreateObject("Board");
        for (int i = 0; i < layout.TileCount(); ++i) {
            GameObject& object = scene.CreateObject("Tile", &root.transform());
            object.transform().localPosition = layout.positions[static_cast<size_t>(i)];
            object.transform().localScale = layout.tileScale;
            objects->push_back(&object);
            // Sweep answers with tile indexes, which match positions in objects because both
            // follow the order of creation. The shared pointer is captured by value, so the list
            // lives on in the callbacks after BuildBoard returns.
            object.AddComponent<Tile>().boxCastAll = [&layout, objects](const BoxSweep& sweep) {
                std::vector<GameObject*> hits;
                for (int hit : layout.Sweep(sweep))
                    hits.push_back((*objects)[static_cast<size_t>(hit)]);
                return hits;
            };
        }
        return root;
    };
    // Runs the template above, which fills objects; the loop below depends on that.
    Object::Instantiate(board);
    std::vector<Ref<Tile>> tiles;
    for (GameObject* object : *objects)
        tiles.push_back(Ref<Tile>(object->GetComponent<Tile>()));
    return tiles;
}

// Both benchmarks call this with timing paused, so removing the old board does not count.
void Clear(Engine& engine) {
    for (GameObject* root : engine.scene().RootObjects())
        Object::Destroy(root);
    engine.RunFrame();
}

void BM_BuildBoard(benchmark::State& state) {
    const BoardLayout& layout = Layouts()[static_cast<size_t>(state.range(0))];
    Engine engine;
    for (auto _ : state) {
        auto tiles = BuildBoard(layout);
        benchmark::DoNotOptimize(tiles.data());
        state.PauseTiming();
        Clear(engine);
        state.ResumeTiming();
    }
    state.SetLabel(layout.name);
}

void BM_BuildAndDealBoard(benchmark::State& state) {
    const BoardLayout& layout = Layouts()[static_cast<size_t>(state.range(0))];
    // Read once before the loop, so parsing the file is not part of the figure.
    auto asset = LevelEnvSO::LoadFile(std::string(PELOTRIX_ASSETS_DIR) + "/mahjong/levelEnv.json");
    Engine engine;
    for (auto _ : state) {
        auto tiles = BuildBoard(layout);
        // A new generator for each board, so no queue carries over from the last deal. Compared
        // with BM_BuildBoard on the same layout, the extra time is chiefly the dealing.
        GridGenerator generator;
        generator.GenerateGrid(tiles, *asset);
        benchmark::DoNotOptimize(generator.tilesQueue.data());
        state.PauseTiming();
        Clear(engine);
        state.ResumeTiming();
    }
    state.SetLabel(layout.name);
}

// The range includes both ends, giving one run for each of layouts 0 to 3, so the file must hold
// at least four boards.
BENCHMARK(BM_BuildBoard)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndDealBoard)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
