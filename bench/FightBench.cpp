// Frame cost of the mahjong fight: ten player mobs (the monster models of five kinds, one and
// two stars) against ten enemies of the round's kinds, in the mahjong scene. Headless, the
// game's components with the platform's per-frame work (microseconds); in a window under
// xvfb-run, whole engine frames with the GL draw and swap (median and 99th percentile, ms).
// Each fight is timed over its first 10 s, then set up again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSetup.h"
#include "content/MahjongTutorialBoard.h"
#include "content/Scenes.h"
#include "foundation/SavableValue.h"
#include "mahjong/PlayerTile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/session/PlatformSession.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"
#include "round/GameManager.h"
#include "round/SceneCreator.h"
#include "round/Unit.h"
#include "round/UnitManager.h"

namespace {

using namespace Pelotrix;

// Both benchmarks run the same cycle: a frame counter reaching kFightFrames makes the next
// iteration set up a new fight with the clock paused, and the iterations in between time one
// engine frame each. The first measures the loop through the library's own timing and counts the
// survivors; the second also keeps a sample of each frame, from which it takes percentiles. In
// both, the preferences are bound to a local store before the engine exists and unbound after it
// is gone.
constexpr int kSide = 10;
// Ten seconds at 60 frames a second.
constexpr int kFightFrames = 600;

void BM_FightFrame(benchmark::State& state) {
    MemoryStore store;
    Prefs::Bind(&store);
    store.SetString(Content::kTutorialBoardKey, Utils::EncodeBoxed(true));  // a normal board
    // The library may call this function several times while it settles on an iteration count;
    // each call starts from the same seed.
    Random::Seed(1);
    {
        Engine engine;
        AttachPlatform(engine);
        Content::RegisterScenes(engine);
        // Starting at the limit makes the very first iteration set up a fight.
        int frame = kFightFrames;
        size_t alive = 0;
        for (auto _ : state) {
            if (frame == kFightFrames) {
                // Loading the scene and placing the units costs far more than a frame and would
                // distort the average.
                state.PauseTiming();
                if (!Bench::StartFight(engine, kSide)) {
                    state.SkipWithError("the mahjong scene did not set up a fight");
                    break;
                }
                frame = 0;
                state.ResumeTiming();
            }
            engine.RunFrame();
            ++frame;
            // Counted on a fight's last frame, before the next set-up replaces the scene. With
            // 1300 iterations the figure comes from the second fight, as the third stops after 100
            // frames; below 600 iterations it stays 0.
            if (frame == kFightFrames) {
                auto* units = Managers::UnitManager::Instance();
                alive = units->playerUnits.size() + units->enemyUnits.size();
            }
        }
        state.counters["units_alive_after_10s"] = static_cast<double>(alive);
    }
    Prefs::Bind(nullptr);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

void BM_FightWindowFrame(benchmark::State& state) {
    if (!GlfwWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    MemoryStore store;
    Prefs::Bind(&store);
    store.SetString(Content::kTutorialBoardKey, Utils::EncodeBoxed(true));  // a normal board
    Screen::SetSize(540, 1170);
    Random::Seed(1);
    WindowSettings settings;
    // With vsync on, the swap would wait for the display, and the samples would show its refresh
    // interval instead of the frame's cost.
    settings.vsync = false;
    settings.resizable = false;
    auto backend = std::make_unique<WindowBackend>(settings);
    // Taken before the pointer is moved into the engine, which then owns the backend, so this
    // reference must not be used past the inner block.
    WindowBackend& window = *backend;
    {
        Engine engine(nullptr, std::move(backend));
        Graphics::Attach(engine);
        Content::RegisterScenes(engine);
        int frame = kFightFrames;
        std::vector<double> ms;
        for (auto _ : state) {
            if (frame == kFightFrames) {
                state.PauseTiming();
                if (!Bench::StartFight(engine, kSide)) {
                    state.SkipWithError("the mahjong scene did not set up a fight");
                    break;
                }
                frame = 0;
                state.ResumeTiming();
            }
            // The library reports an average over the loop; the median and 99th percentile need
            // each frame's own time.
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frame;
        }
        // No samples exist when the first set-up failed, and indexing would then read outside the
        // vector.
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            state.counters["median_ms"] = ms[ms.size() / 2];
            // With 1200 sorted samples the median is at index 600 and this one at 1188, leaving 11
            // slower frames above it.
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["draw_calls"] = window.window().Renderer().LastStats().drawCalls;
            state.SetLabel(window.window().RendererName());
        }
    }
    Input::Reset();
    Prefs::Bind(nullptr);
}
// A fixed count of 1200 iterations gives two whole fights, so the percentiles rest on the same
// number of samples in each run.
BENCHMARK(BM_FightWindowFrame)->Iterations(2 * kFightFrames)->Unit(benchmark::kMillisecond);

}  // namespace
