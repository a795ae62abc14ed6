// Frame cost of the laboratory with the longest chain (43 rungs), headless: the game's
// components alone, and with the platform's per-frame work (input, interface layout and the
// render list) on top. In a window the GL draw comes on top of the second figure.
#include <benchmark/benchmark.h>

#include "content/Laboratory.h"
#include "foundation/SavableValue.h"
#include "laboratory/DNAChain.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/session/PlatformSession.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

namespace {

using namespace Pelotrix;

void RunLaboratory(benchmark::State& state, bool withPlatform) {
    MemoryStore store;
    Prefs::Bind(&store);
    // Enough completed chains for the chain to reach its longest.
    store.SetString("chainCount", Utils::EncodeBoxed(int32_t{1000}));
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{5000}));
    {
        Engine engine;
        if (withPlatform)
            AttachPlatform(engine);
        engine.RegisterScene(1, Content::BuildLaboratory);
        engine.LoadSceneNow(1);
        engine.RunFrames(120);  // past every opening animation
        auto* chain = engine.scene().FindObjectOfType<DNAChain>();
        if (chain == nullptr || chain->count != 43) {
            state.SkipWithError("the laboratory did not build a 43-rung chain");
            return;
        }
        for (auto _ : state)
            engine.RunFrame();
        state.counters["rungs"] = static_cast<double>(chain->count);
    }
    Prefs::Bind(nullptr);
}

void BM_LaboratoryFrameLogic(benchmark::State& state) {
    RunLaboratory(state, false);
}
void BM_LaboratoryFrameWithPlatform(benchmark::State& state) {
    RunLaboratory(state, true);
}

}  // namespace

BENCHMARK(BM_LaboratoryFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaboratoryFrameWithPlatform)->Unit(benchmark::kMicrosecond);
