#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/RenderDemoScene.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/GlfwWindow.h"

using namespace Pelotrix;

namespace {

constexpr int kFrames = 600;

GlfwWindow* SharedWindow() {
    static std::unique_ptr<GlfwWindow> window = [] {
        if (!GlfwWindow::DisplayAvailable())
            return std::unique_ptr<GlfwWindow>();
        WindowSettings settings;  // 540x1170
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
        scene.Step(1 / 60.0f);
        scene.Fill(list, size);
    });
}
BENCHMARK(BM_TestSceneFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The game-side share of a frame: stepping and filling the render list, no GL.
void BM_TestSceneFill(benchmark::State& state) {
    App::RenderDemoScene scene;
    RenderList list;
    for (auto _ : state) {
        scene.Step(1 / 60.0f);
        scene.Fill(list, {540, 1170});
        benchmark::DoNotOptimize(list.meshes.data());
    }
}
BENCHMARK(BM_TestSceneFill)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutParagraph(benchmark::State& state) {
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
