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

constexpr int kSide = 10;
constexpr int kFightFrames = 600;

// Loads the mahjong scene and starts a fight of `kSide` against `kSide`. False when the scene
// lacks what the fight needs.
bool StartFight(Engine& engine) {
    // Each fight begins with a fresh load, so the pointers below are looked up after it and not
    // kept from one fight to the next.
    engine.LoadSceneNow(4);
    engine.RunFrames(2);
    auto* creator = engine.scene().FindObjectOfType<Mahjong::Core::SceneCreator>();
    auto* slot = engine.scene().FindObjectOfType<PlayerTile>();
    auto* units = Managers::UnitManager::Instance();
    // The null test on slot has to come before its levelEnvSo is read. Five tile kinds are
    // required because i % 5 below reaches index 4.
    if (creator == nullptr || slot == nullptr || units == nullptr || !slot->levelEnvSo ||
        slot->levelEnvSo->mobTiles.size() < 5)
        return false;
    for (int i = 0; i < kSide; ++i) {
        // Two rows of five, 1.4 apart and centred on x = 0. For i = 7 the column is 2, so x = 0, z
        // = -1.2 and the kind is number 2.
        float x = (static_cast<float>(i % 5) - 2) * 1.4f;
        float z = i < 5 ? -2.3f : -1.2f;
        const TileSOPtr& kind = slot->levelEnvSo->mobTiles[static_cast<size_t>(i % 5)];
        // i / 5 is 0 for the first row and 1 for the second, which selects the one-star and the
        // two-star model. The statistics set below depend on the kind alone, so both rows get the
        // same.
        GameObject& mob = Object::Instantiate(kind->MobGameObject(i / 5), {x, 0, z}, Quaternion::Identity());
        auto* unit = mob.GetComponent<Units::Unit>();
        if (unit == nullptr)
            return false;
        unit->GetStatistic(kind->MobAttackSpeed(), kind->MobHealth(), kind->MobDamage());
        units->AddUnitToList(unit, false);
    }
    // Enemies already listed count towards the ten: with three present, i runs from 3 to 9 and
    // seven are added. The kinds repeat when there are fewer than ten, but the list must hold at
    // least one.
    for (int i = static_cast<int>(units->enemyUnits.size()); i < kSide; ++i) {
        float x = (static_cast<float>(i % 5) - 2) * 1.4f;
        const Template& kind = creator->enemies[static_cast<size_t>(i) % creator->enemies.size()];
        GameObject& enemy = Object::Instantiate(kind, {x, 0, 7.4f}, Quaternion::Euler(0, 180, 0));
        auto* unit = enemy.GetComponent<Units::Unit>();
        if (unit == nullptr)
            return false;
        unit->SetIsEnemyUnit(true);
        units->AddUnitToList(unit, true);
    }
    Managers::GameManager::Instance()->ChangeState(Managers::GameState::Fight);
    engine.RunFrame();
    // Checked after a frame in the Fight state. The sizes must be exactly ten, so surplus enemies
    // from the scene also make the set-up fail.
    return units->playerUnits.size() == kSide && units->enemyUnits.size() == kSide;
}

void BM_FightFrame(benchmark::State& state) {
    MemoryStore store;
    Prefs::Bind(&store);
    store.SetString(Content::kTutorialBoardKey, Utils::EncodeBoxed(true));  // a normal board
    Random::Seed(1);
    {
        // The inner block destroys the engine before Prefs is unbound and the store goes out of
        // scope.
        Engine engine;
        AttachPlatform(engine);
        Content::RegisterScenes(engine);
        // Starting at the limit makes the first iteration set up a fight through the same branch
        // that later replaces a finished one.
        int frame = kFightFrames;
        size_t alive = 0;
        for (auto _ : state) {
            if (frame == kFightFrames) {
                state.PauseTiming();
                if (!StartFight(engine)) {
                    state.SkipWithError("the mahjong scene did not set up a fight");
                    // SkipWithError only marks the run as failed; leaving the loop is up to the
                    // code here.
                    break;
                }
                frame = 0;
                state.ResumeTiming();
            }
            engine.RunFrame();
            ++frame;
            // Counts the survivors on a fight's 600th frame. A later full fight overwrites the
            // figure, and it stays 0 when the run ends before frame 600.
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
    // With vsync on, the swap would wait for the display, and the times would show its refresh
    // rate instead of the cost of a frame.
    settings.vsync = false;
    settings.resizable = false;
    auto backend = std::make_unique<WindowBackend>(settings);
    // Taken before the backend is moved into the engine. The move passes on ownership but leaves
    // the object in place, so the reference holds as long as the engine keeps the backend.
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
                if (!StartFight(engine)) {
                    state.SkipWithError("the mahjong scene did not set up a fight");
                    break;
                }
                frame = 0;
                state.ResumeTiming();
            }
            // The benchmark library reports an average over the iterations, so each frame is timed
            // here as well to get the median and the 99th percentile.
            auto start = std::chrono::steady_clock::now();
            engine.RunFrame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frame;
        }
        // Empty when the first set-up failed; there is then no sample to index.
        if (!ms.empty()) {
            std::sort(ms.begin(), ms.end());
            // For 1200 samples the median is element 600, the upper of the two middle ones, and
            // the 99th percentile is element 1188.
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["draw_calls"] = window.window().Renderer().LastStats().drawCalls;
            state.SetLabel(window.window().RendererName());
        }
    }
    Input::Reset();
    Prefs::Bind(nullptr);
}
// 1200 iterations make two whole fights, set up at iterations 0 and 600, so early and late frames
// of a fight weigh equally.
BENCHMARK(BM_FightWindowFrame)->Iterations(2 * kFightFrames)->Unit(benchmark::kMillisecond);

}  // namespace
