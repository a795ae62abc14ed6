/*
 * Times frames drawn in a real window and, without GL, the filling of a render list and the layout
 * of one paragraph. Two loops do the window work: TimeFrames draws what a caller's fill function
 * puts in a render list, in one window kept for the whole process, while TimeEngineFrames builds a
 * new engine and window backend per call and times whole engine frames. Both draw ten untimed
 * frames first, then sort the times of the rest. The empty engine frame is registered before the
 * development scene, which divides by the median it leaves behind.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/RenderDemoScene.h"
#include "content/DevScene3D.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/TextLayout.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"
#include "platform/window/WindowBackend.h"

using namespace Pelotrix;

namespace {

// Serves as both the fixed iteration count and the reserved capacity, so the sample vector never
// reallocates between timed frames.
constexpr int kFrames = 600;

// The initialiser runs on the first call only, and a null result is kept too. The static owns the
// window, so callers must not delete the pointer.
GlfwWindow* SharedWindow() {
    static std::unique_ptr<GlfwWindow> window = [] {
        if (!GlfwWindow::DisplayAvailable())
            return std::unique_ptr<GlfwWindow>();
        WindowSettings settings;  // 540x1170
        // With vsync on, the swap would wait for the display and the times would show its refresh
        // interval.
        settings.vsync = false;
        return std::make_unique<GlfwWindow>(settings);
    }();
    return window.get();
}

// Times each frame (draw and swap, which waits for the software rasteriser) and reports the
// median and 99th percentile in milliseconds.
void TimeFrames(benchmark::State& state, const std::function<void(RenderList&, Vector2)>& fill) {
    GlfwWindow* window = SharedWindow();
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    // The list is reused and not cleared here between frames; the empty frame's fill clears it
    // itself.
    RenderList list;
    Vector2 size = window->FramebufferSize();
    for (int i = 0; i < 10; ++i) {  // warm up: uploads, glyph rasterisation, shader compilation
        fill(list, size);
        window->Draw(list);
        window->SwapBuffers();
    }
    std::vector<double> ms;
    ms.reserve(kFrames);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fill(list, size);
        window->Draw(list);
        window->SwapBuffers();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // With 600 sorted samples the index is 600 * 99 / 100 = 594, which leaves five slower frames
    // above it; the median is ms[300], the upper of the two middle ones.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["draw_calls"] = window->Renderer().LastStats().drawCalls;
    state.SetLabel(window->RendererName());
}

void BM_EmptyFrame(benchmark::State& state) {
    TimeFrames(state, [](RenderList& list, Vector2) { list.Clear(); });
}
BENCHMARK(BM_EmptyFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_TestSceneFrame(benchmark::State& state) {
    App::RenderDemoScene scene;
    TimeFrames(state, [&](RenderList& list, Vector2 size) {
        // A fixed step keeps the animation independent of how long a frame really took: timed
        // frame n shows the same moment in every run, after the ten warm-up steps.
        scene.Step(1 / 60.0f);
        scene.Fill(list, size);
    });
}
BENCHMARK(BM_TestSceneFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// Whole engine frames through the window backend at 540x1170: the frame loop, the components,
// Graphics' list and the draw and swap. The empty frame has no objects at all; the ratio is the
// development scene's median over the empty frame's.
double gEmptyMedianMs = 0;

void TimeEngineFrames(benchmark::State& state, bool devScene) {
    if (!GlfwWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    Screen::SetSize(540, 1170);
    Random::Seed(1);
    WindowSettings settings;
    settings.vsync = false;
    settings.resizable = false;
    auto backend = std::make_unique<WindowBackend>(settings);
    // Taken before the move, which empties the unique_ptr. The engine owns the backend from then
    // on, so this reference is good only while the engine lives.
    WindowBackend& window = *backend;
    Engine engine(nullptr, std::move(backend));
    // Attached for the empty frame as well, so that the two engine benchmarks differ only in the
    // scene.
    Graphics::Attach(engine);
    if (devScene) {
        engine.RegisterScene(100, Content::BuildDevScene3D);
        engine.LoadSceneNow(100);
    }
    engine.RunFrames(10);  // warm up: uploads, glyph rasterisation, shader compilation
    std::vector<double> ms;
    ms.reserve(kFrames);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["draw_calls"] = window.window().Renderer().LastStats().drawCalls;
    // An empty median of 2 ms and a scene median of 5 ms give x_empty = 2.5. If the scene is run
    // alone, by a filter for instance, the global is still 0 and the counter is left out.
    if (!devScene)
        gEmptyMedianMs = median;
    else if (gEmptyMedianMs > 0)
        state.counters["x_empty"] = median / gEmptyMedianMs;
    state.SetLabel(window.window().RendererName());
    // Input state is shared by the process, so it must not carry over into the next benchmark's
    // engine.
    Input::Reset();
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    TimeEngineFrames(state, false);
}
BENCHMARK(BM_EmptyEngineFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_DevSceneEngineFrame(benchmark::State& state) {
    TimeEngineFrames(state, true);
}
BENCHMARK(BM_DevSceneEngineFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The game-side share of a frame: stepping and filling the render list, no GL.
void BM_TestSceneFill(benchmark::State& state) {
    App::RenderDemoScene scene;
    RenderList list;
    for (auto _ : state) {
        scene.Step(1 / 60.0f);
        // There is no window to ask for a size, so the usual one is written out; this benchmark
        // also runs without a display.
        scene.Fill(list, {540, 1170});
        benchmark::DoNotOptimize(list.meshes.data());
    }
}
BENCHMARK(BM_TestSceneFill)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutParagraph(benchmark::State& state) {
    // Fetched outside the loop, so that only the layout is timed.
    Font& font = Font::Default();
    TextSettings settings;
    settings.fontSize = 22;
    settings.alignment = TextAlignment::UpperCenter;
    const char* text = "Tap the egg to hatch a monster. Two equal monsters merge into a stronger one.";
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayout::Build(font, text, {460, 80}, settings));
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
