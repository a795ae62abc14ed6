// The nursery with 200 owned monsters: the merge search (every monster against every other),
// a headless frame with the platform's per-frame work, and a whole frame in the window
// (components, render list, GL draw and swap; median and p99 over 600 frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/Nursery.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "nursery/IslandsController.h"
#include "nursery/MonsterNavMesh.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/session/PlatformSession.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"

namespace {

using namespace Pelotrix;

constexpr int kMonsters = 200;
constexpr int kLocation = 3;
constexpr int kWindowFrames = 600;

enum class Herd {
    Mixed,   // kinds and stars drawn at random: pairs everywhere, the search stops early
    NoPair,  // one monster per kind below three stars, the rest at three: no pair at all,
             // so every candidate is compared with all 200 (the longest search)
};

std::shared_ptr<DNAMain::MonsterList> MakeHerd(Herd herd, int count = kMonsters) {
    auto list = std::make_shared<DNAMain::MonsterList>();
    const int kinds = EnumCount<MobType>() - 2;  // the 23 kinds, without Empty and NextEvolution
    Random::Seed(3);
    for (int i = 0; i < count; ++i) {
        int kind = 1 + (herd == Herd::Mixed ? Random::Range(0, kinds) : i % kinds);
        Stars stars = Stars::Three;
        if (herd == Herd::Mixed)
            stars = static_cast<Stars>(Random::Range(0, 3));
        else if (i < 2 * kinds)
            stars = i < kinds ? Stars::One : Stars::Two;
        list->Add(std::make_shared<DNAMain::Monster>(static_cast<MobType>(kind),
                                                     static_cast<DNAType>(kind % 4), stars));
    }
    return list;
}

// Opens the nursery on a store holding `herd` and runs past the opening frames.
struct Nursery {
    MemoryStore store;
    std::unique_ptr<Engine> engine;

    Nursery(Herd herd, std::unique_ptr<Backend> backend = nullptr, int count = kMonsters) {
        Prefs::Bind(&store);
        store.SetString("monsterSave", Utils::EncodeStored(MakeHerd(herd, count)));
        engine = std::make_unique<Engine>(nullptr, std::move(backend));
        AttachPlatform(*engine);
        engine->RegisterScene(kLocation, Content::BuildNursery);
        engine->LoadSceneNow(kLocation);
        engine->RunFrames(120);
    }
    ~Nursery() {
        engine.reset();
        Input::Reset();
        Prefs::Bind(nullptr);
    }
    size_t Placed() const { return engine->scene().FindObjectsOfType<MonsterNavMesh>().size(); }
};

void MergeSearch(benchmark::State& state, Herd herd) {
    Nursery nursery(herd);
    auto* controller = nursery.engine->scene().FindObjectOfType<IslandsController>();
    if (controller == nullptr || nursery.Placed() != kMonsters) {
        state.SkipWithError("the nursery did not place 200 monsters");
        return;
    }
    for (auto _ : state)
        controller->SearchForMerge();
    state.counters["monsters"] = static_cast<double>(nursery.Placed());
}

void BM_MergeSearchMixed(benchmark::State& state) {
    MergeSearch(state, Herd::Mixed);
}
void BM_MergeSearchNoPair(benchmark::State& state) {
    MergeSearch(state, Herd::NoPair);
}
BENCHMARK(BM_MergeSearchMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeSearchNoPair)->Unit(benchmark::kMicrosecond);

void BM_NurseryFrameHeadless(benchmark::State& state) {
    Nursery nursery(Herd::Mixed);
    for (auto _ : state)
        nursery.engine->RunFrame();
    state.counters["monsters"] = static_cast<double>(nursery.Placed());
}
BENCHMARK(BM_NurseryFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same frame with a herd of range(0) monsters: the cost should grow about linearly.
void BM_NurseryFrameHeadlessHerd(benchmark::State& state) {
    Nursery nursery(Herd::Mixed, nullptr, static_cast<int>(state.range(0)));
    if (const char* settle = std::getenv("NURSERY_SETTLE_FRAMES"))
        nursery.engine->RunFrames(std::atoi(settle));
    state.counters["objects_before"] = static_cast<double>(nursery.engine->scene().objectCount());
    for (auto _ : state)
        nursery.engine->RunFrame();
    state.counters["monsters"] = static_cast<double>(nursery.Placed());
    state.counters["objects"] = static_cast<double>(nursery.engine->scene().objectCount());
}
BENCHMARK(BM_NurseryFrameHeadlessHerd)->Arg(12)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frames over one span of play for every herd size: ten seconds after the opening
// frames. The benchmark above runs as many frames as fill its time, so a large herd is measured
// only in the first fraction of a second after it was let loose (still packed where it was
// placed) and a small one over minutes.
BENCHMARK(BM_NurseryFrameHeadlessHerd)
    ->Name("BM_NurseryFrameHeadlessHerdSpan")
    ->Arg(12)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void WindowFrames(benchmark::State& state, Herd herd) {
    if (!GlfwWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Screen::SetSize(540, 1170);
    WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    auto backend = std::make_unique<WindowBackend>(settings);
    WindowBackend& window = *backend;
    Nursery nursery(herd, std::move(backend));
    std::vector<double> ms;
    ms.reserve(kWindowFrames);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        nursery.engine->RunFrame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["draw_calls"] = window.window().Renderer().LastStats().drawCalls;
    // NURSERY_SCREENSHOT=path keeps a picture of the last frame to look at.
    if (const char* path = std::getenv("NURSERY_SCREENSHOT"))
        window.Screenshot(path);
    state.counters["triangles"] = window.window().Renderer().LastStats().triangles;
    state.counters["culled"] = window.window().Renderer().LastStats().culled;
    state.counters["monsters"] = static_cast<double>(nursery.Placed());
    state.SetLabel(window.window().RendererName());
}
// Mixed: most monsters have a partner and carry the merge highlight; no pair: none does.
void BM_NurseryWindowFrame(benchmark::State& state) {
    WindowFrames(state, Herd::Mixed);
}
void BM_NurseryWindowFrameNoHighlights(benchmark::State& state) {
    WindowFrames(state, Herd::NoPair);
}
BENCHMARK(BM_NurseryWindowFrame)->Iterations(kWindowFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NurseryWindowFrameNoHighlights)->Iterations(kWindowFrames)->Unit(benchmark::kMillisecond);

}  // namespace
