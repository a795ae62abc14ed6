// Frame cost of every registered scene (0 loading, 1 laboratory, 2 incubation, 3 nursery,
// 4 mahjong, 5 library) as the game runs it: the session of `pelotrix run`, headless and, with
// a display (xvfb-run), in a window where the GL draw and the swap come on top. One program,
// so that the table of per-scene costs comes from one run on one machine state.
//
// The data folder holds a played game: twelve monsters, five chosen cards and their unlocked
// cards, coins for every purchase. Each figure is the mean time of one engine frame once the
// scene's opening animations are over; the counters add the median and the 99th percentile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/window/GlfwWindow.h"

namespace {

using namespace Pelotrix;

constexpr int kWarmUpFrames = 180;  // past every opening animation and first upload

const std::string& DataDir() {
    static const std::string dir = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("scene-frame-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

// A game some hours in, written into the session's store before the scene is opened.
void StorePlayedGame(KeyValueStore& store) {
    const MobType kinds[] = {MobType::Owl, MobType::Armadil, MobType::Bizun, MobType::Cactus, MobType::Worm};
    auto list = std::make_shared<DNAMain::MonsterList>();
    for (int i = 0; i < 12; ++i)
        list->Add(std::make_shared<DNAMain::Monster>(kinds[i % 5], DNAType::Agility,
                                                     i < 5 ? Stars::Two : Stars::One));
    store.SetString("monsterSave", Utils::EncodeStored(list));
    for (int slot = 0; slot < 5; ++slot) {
        std::string kind(EnumTraits<MobType>::names[static_cast<size_t>(kinds[slot])]);
        store.SetString(std::to_string(slot) + "_monsterCard", kind + ",One");
        store.SetString(kind + "One_card", Utils::EncodeBoxed(true));
    }
    store.SetString("amountOfChosedCards", Utils::EncodeBoxed(int32_t{5}));
    store.SetString("coins_", Utils::EncodeBoxed(int32_t{100000}));
    store.SetString("libraryAvailable", Utils::EncodeBoxed(true));
}

void RunScene(benchmark::State& state, int buildIndex, bool window) {
    if (window && !GlfwWindow::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    App::Options options;
    options.positional = {"run"};
    options.dataDir = DataDir();
    options.seed = 7;
    options.window = window;
    App::Session session(options, App::Session::Mode::Script);
    StorePlayedGame(session.store());
    Engine& engine = session.engine();
    engine.LoadSceneNow(buildIndex);
    engine.RunFrames(kWarmUpFrames);
    std::vector<double> ms;
    for (auto _ : state) {
        // The loading screen moves on by itself: it is measured again from its start.
        if (engine.scene().buildIndex() != buildIndex) {
            state.PauseTiming();
            engine.LoadSceneNow(buildIndex);
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    state.counters["scene"] = buildIndex;
    // Interface commands (quads, texts, clips) the last frame submitted.
    state.counters["ui_items"] = static_cast<double>(Graphics::LastFrame().ui.size());
    engine.Quit();
}

void BM_SceneFrameHeadless(benchmark::State& state) {
    RunScene(state, static_cast<int>(state.range(0)), false);
}
void BM_SceneFrameWindow(benchmark::State& state) {
    RunScene(state, static_cast<int>(state.range(0)), true);
}

}  // namespace

BENCHMARK(BM_SceneFrameHeadless)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameWindow)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(300);
