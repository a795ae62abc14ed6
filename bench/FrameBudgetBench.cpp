// Every scene beside the machine baseline, in one run at 540x1170: rounds of "baseline frames,
// then one scene's frames" over every scene, so that both see the same machine state. Prints a
// table of medians, 99th percentiles and their ratios to the baseline's (window frames: the
// engine frame with the GL draw and the swap). Needs a display (xvfb-run -a).
//
//   xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bench/FrameBudgetBench
//   FRAME_BUDGET_ROUNDS=8 FRAME_BUDGET_FRAMES=150 ... for a longer run (4 and 120 by default)
//   FRAME_BUDGET_SHOTS=DIR ... also writes a screenshot of every scene into DIR (to compare looks)
//
// The loading screen is timed from its first frame to its hand-over (the frame that builds the
// laboratory is its own, so it shows in the loading screen's worst frame), then opened again; every other
// scene is timed once its opening animations are over. The fight is ten mobs against ten enemies, set up
// again at each visit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSetup.h"
#include "MachineBaseline.h"
#include "app/Options.h"
#include "app/Session.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"

namespace {

using namespace Pelotrix;

constexpr int kWidth = 540, kHeight = 1170;
constexpr int kOpeningFrames = 180;  // past every scene's opening animations

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    int parsed = value ? std::atoi(value) : 0;
    return parsed > 0 ? parsed : fallback;
}

struct Figures {
    std::vector<double> ms;
    int drawCalls = 0;

    double Percentile(int p) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * static_cast<size_t>(p) / 100)];
    }
};

struct SceneCase {
    const char* name;
    int buildIndex;
    bool fight;
};

const SceneCase kScenes[] = {
    {"loading", 0, false},       {"laboratory", 1, false},
    {"incubators", 2, false},    {"nursery (12 monsters)", 3, false},
    {"mahjong board", 4, false}, {"fight 10 v 10", 4, true},
    {"library", 5, false},
};

double TimeFrame(Engine& engine) {
    auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Open(Engine& engine, const SceneCase& scene, bool settle) {
    if (scene.fight) {
        if (!Bench::StartFight(engine))
            throw std::runtime_error("the mahjong scene did not set up a fight");
        return;
    }
    engine.LoadSceneNow(scene.buildIndex);
    if (settle && scene.buildIndex != 0)
        engine.RunFrames(kOpeningFrames);
}

void BM_FrameBudget(benchmark::State& state) {
    if (!GlfwWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int rounds = EnvInt("FRAME_BUDGET_ROUNDS", 4), frames = EnvInt("FRAME_BUDGET_FRAMES", 120);
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("frame-budget-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    std::vector<Figures> scenes(std::size(kScenes));
    Figures baseline;
    for (auto _ : state) {
        Bench::MachineBaseline machine(kWidth, kHeight);
        App::Options options;
        options.positional = {"run"};
        options.dataDir = data.string();
        options.seed = 7;
        options.window = true;
        options.width = kWidth;
        options.height = kHeight;
        App::Session session(options, App::Session::Mode::Script);
        Bench::StorePlayedGame(session.store());
        Engine& engine = session.engine();
        auto& window = static_cast<WindowBackend&>(engine.backend()).window();
        // Every scene once before anything is timed: first uploads, glyphs, shader compilation.
        for (int i = 0; i < 30; ++i)
            machine.Frame();
        const char* shots = std::getenv("FRAME_BUDGET_SHOTS");
        for (const SceneCase& scene : kScenes) {
            Open(engine, scene, true);
            if (scene.buildIndex == 0)
                engine.RunFrames(60);
            if (shots) {
                std::string name = std::string(shots) + "/" + std::string(scene.name).substr(0, 7) + ".png";
                std::replace(name.begin(), name.end(), ' ', '_');
                engine.backend().Screenshot(name);
            }
        }
        for (int round = 0; round < rounds; ++round)
            for (size_t s = 0; s < std::size(kScenes); ++s) {
                for (int i = 0; i < frames; ++i)
                    baseline.ms.push_back(machine.Frame());
                const SceneCase& scene = kScenes[s];
                Open(engine, scene, true);
                for (int i = 0; i < frames; ++i) {
                    if (engine.scene().buildIndex() != scene.buildIndex)
                        Open(engine, scene, false);  // the loading screen moved on
                    scenes[s].ms.push_back(TimeFrame(engine));
                    if (engine.scene().buildIndex() == scene.buildIndex)
                        scenes[s].drawCalls = window.Renderer().LastStats().drawCalls;
                }
            }
        engine.Quit();
    }
    std::filesystem::remove_all(data);

    double baseMedian = baseline.Percentile(50), baseP99 = baseline.Percentile(99);
    std::printf("\n%-24s %10s %7s %10s %7s %10s %7s %6s\n", "scene", "median ms", "ratio", "p99 ms", "ratio",
                "worst ms", "ratio", "draws");
    double baseWorst = baseline.Percentile(100);
    std::printf("%-24s %10.2f %7.2f %10.2f %7.2f %10.2f %7.2f %6s\n", "machine baseline", baseMedian, 1.0,
                baseP99, baseP99 / baseMedian, baseWorst, baseWorst / baseMedian, "203");
    state.counters["baseline_median_ms"] = baseMedian;
    state.counters["baseline_p99_ms"] = baseP99;
    for (size_t s = 0; s < std::size(kScenes); ++s) {
        double median = scenes[s].Percentile(50), p99 = scenes[s].Percentile(99),
               worst = scenes[s].Percentile(100);
        std::printf("%-24s %10.2f %7.2f %10.2f %7.2f %10.2f %7.2f %6d\n", kScenes[s].name, median,
                    median / baseMedian, p99, p99 / baseMedian, worst, worst / baseMedian,
                    scenes[s].drawCalls);
    }
    std::printf("(ratios to the baseline's median; %d rounds of %d frames each)\n\n", rounds, frames);
}

}  // namespace

BENCHMARK(BM_FrameBudget)->Iterations(1)->Unit(benchmark::kMillisecond);
