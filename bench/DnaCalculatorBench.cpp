/*
 * Times DNACalculator::CalculateDNA on a fixed list of 86 strands, once with mixed strands and
 * once with Atom alone. Judge binds an in-memory store to Prefs, initialises a calculator and
 * feeds it five untimed lists of Atom before it times the chosen list. The store is bound before
 * the calculator is set up and unbound before the function returns.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "laboratory/DNACalculator.h"
#include "platform/core/Debug.h"
#include "platform/store/Prefs.h"

namespace {

using namespace Pelotrix;

// Strings only: all the calculator's persistent value needs.
class MapStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override { return _values.count(key) > 0; }
    std::optional<StoreValueType> TypeOf(const std::string& key) const override {
        // The explicit optional gives both branches a common type; a bare enum value and nullopt
        // have none.
        return HasKey(key) ? std::optional(StoreValueType::String) : std::nullopt;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    // Numbers are not kept: reads hand back the caller's default, and SetInt and SetFloat drop the
    // value.
    int32_t GetInt(const std::string&, int32_t defaultValue) const override { return defaultValue; }
    float GetFloat(const std::string&, float defaultValue) const override { return defaultValue; }
    void SetString(const std::string& key, const std::string& value) override { _values[key] = value; }
    void SetInt(const std::string&, int32_t) override {}
    void SetFloat(const std::string&, float) override {}
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    std::vector<std::string> Keys() const override { return {}; }

private:
    std::map<std::string, std::string> _values;
};

// A full chain of 43 rungs, two slots each.
constexpr int kStrands = 86;

// The fixed seed repeats the same list on each call. Draws run from 0 to 99, so 100 makes each
// strand Atom, while 25 makes about a quarter of them Atom and picks the rest from the values 1 to
// 3.
std::vector<DNAType> MakeList(int atomPercent) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> percent(0, 99), other(1, 3);
    std::vector<DNAType> list;
    for (int i = 0; i < kStrands; ++i) {
        list.push_back(percent(rng) < atomPercent ? DNAType::Atom : static_cast<DNAType>(other(rng)));
    }
    return list;
}

void Judge(benchmark::State& state, int atomPercent) {
    MapStore store;
    Prefs::Bind(&store);
    store.SetString("firstEggsCount", "");  // reads as 0
    DNACalculator calculator;
    calculator.Init();
    for (int i = 0; i < 5; ++i)
        calculator.CalculateDNA(std::vector<DNAType>(kStrands, DNAType::Atom));
    std::vector<DNAType> list = MakeList(atomPercent);
    int sinceDrain = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.CalculateDNA(list));
        // With 10000 iterations the lines are taken after judgments 4096 and 8192, with the clock
        // stopped so that the draining is not measured.
        if (++sinceDrain == 4096) {  // keeps the kept log lines short
            state.PauseTiming();
            Debug::TakeLines();
            sinceDrain = 0;
            state.ResumeTiming();
        }
    }
    // Takes the lines logged since the last full batch, so they do not stay behind for the next
    // benchmark.
    Debug::TakeLines();
    // The store is a local of this function, so Prefs must let go of it before it is destroyed.
    Prefs::Bind(nullptr);
}

// Mixed strands: a band below 80 % Atom, a log line, no store write.
void BM_CalculateDNA_Mixed(benchmark::State& state) {
    Judge(state, 25);
}
// Mostly Atom after the first eggs: every judgment also saves "firstEggsCount".
void BM_CalculateDNA_MostlyAtom(benchmark::State& state) {
    Judge(state, 100);
}

}  // namespace

BENCHMARK(BM_CalculateDNA_Mixed);
BENCHMARK(BM_CalculateDNA_MostlyAtom);
