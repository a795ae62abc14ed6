#include <benchmark/benchmark.h>

#include "platform/store/KeyValueStore.h"

static void BM_TypeName(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Pelotrix::StoreValueTypeName(Pelotrix::StoreValueType::Int));
}
BENCHMARK(BM_TypeName);
