// What sound costs on the main thread: a play call with many clips alive (each play sweeps the
// whole table first) and the synthesis of the clips the game plays.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "shell/AudioSynth.h"
#include "shell/SoundManager.h"

namespace {

using namespace Pelotrix;
using Managers::SoundManager;

class BoundStore {
public:
    BoundStore() { Prefs::Bind(&_store); }
    ~BoundStore() { Prefs::Bind(nullptr); }

private:
    MemoryStore _store;
};

// A play and a stop with `range(0)` looping clips alive in the table, on the silent device.
void BM_PlaySoundWithLiveClips(benchmark::State& state) {
    BoundStore store;
    Engine engine;
    auto& manager = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    auto clip = std::make_shared<const AudioClip>(AudioSynth::Tap());
    auto music = std::make_shared<const AudioClip>(AudioSynth::Coin());
    for (int64_t i = 0; i < state.range(0); ++i)
        manager.PlayMusic(music, 0.5f);
    int frames = 0;
    for (auto _ : state) {
        int32_t code = manager.PlaySound(clip, 1);
        manager.StopPlayingClip(code);
        // Destroys are applied at the end of a frame.
        if (++frames % 64 == 0)
            engine.RunFrame();
    }
}
BENCHMARK(BM_PlaySoundWithLiveClips)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseEffect(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioSynth::Victory());
}
BENCHMARK(BM_SynthesiseEffect)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicLoop(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioSynth::MusicLoop());
}
BENCHMARK(BM_SynthesiseMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
