// What the generated art costs: a portrait drawn by the software rasteriser, a monster model
// and an egg model built into a scene.
#include <benchmark/benchmark.h>

#include "content/art/EggModel.h"
#include "content/art/MonsterModel.h"
#include "content/art/MonsterPortrait.h"
#include "platform/core/Engine.h"

namespace {

using namespace Pelotrix;
using namespace Pelotrix::Content::Art;

void BM_DrawMonsterPortrait(benchmark::State& state) {
    int size = static_cast<int>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        // The counter steps through the kinds and wraps at the end of the list, so the figure
        // blends portraits of different kinds. The list must not be empty, since its size is the
        // divisor.
        MobType type = MonsterKinds()[i++ % MonsterKinds().size()];
        benchmark::DoNotOptimize(DrawMonsterPortrait(type, Stars::Three, size));
    }
}
BENCHMARK(BM_DrawMonsterPortrait)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_BuildMonsterModel(benchmark::State& state) {
    Engine engine;
    size_t i = 0;
    for (auto _ : state) {
        MobType type = MonsterKinds()[i++ % MonsterKinds().size()];
        GameObject& model = BuildMonsterModel(engine.scene(), type, Stars::Three);
        // Destroying the model inside the timed loop keeps the scene from growing by one model per
        // iteration, so the figure is for building and destroying together.
        Object::DestroyImmediate(&model);
    }
}
BENCHMARK(BM_BuildMonsterModel)->Unit(benchmark::kMicrosecond);

void BM_BuildEggModel(benchmark::State& state) {
    Engine engine;
    int i = 0;
    for (auto _ : state) {
        // The remainder gives the values 0 to 22 in turn; iteration 23 starts again at 0.
        GameObject& egg = BuildEggModel(engine.scene(), static_cast<DNAMain::EggType>(i++ % 23));
        Object::DestroyImmediate(&egg);
    }
}
BENCHMARK(BM_BuildEggModel)->Unit(benchmark::kMicrosecond);

}  // namespace
