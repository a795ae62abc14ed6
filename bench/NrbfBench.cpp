// The save codec on the two reference values the game stores most: an egg holding a monster
// and the nursery's list of 100 monsters. "Graph" is the stream step alone (JSON graph to
// bytes and back); "Stored" is the whole text a persistent value writes and reads (typed
// value straight to stream to Base64, and back); "StoredByGraph" is the same text made and
// read through the graph (typed value to graph to stream to Base64, and back), as every
// stored value went before the direct writer and reader. The last figure is the reader
// refusing a hostile stream.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Egg.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"

namespace {

using Pelotrix::DNAType;
using Pelotrix::MobType;
using Pelotrix::Stars;
using Pelotrix::DNAMain::Egg;
using Pelotrix::DNAMain::EggPtr;
using Pelotrix::DNAMain::EggType;
using Pelotrix::DNAMain::Monster;
using Pelotrix::DNAMain::MonsterList;
using Pelotrix::DNAMain::Rare;
using Pelotrix::Utils::DecodeStored;
using Pelotrix::Utils::EncodeStored;
using Pelotrix::Utils::StreamTraits;
using MonsterListPtr = std::shared_ptr<MonsterList>;

EggPtr MakeEgg() {
    return std::make_shared<Egg>(EggType::WolfEgg, Rare::Epic,
                                 std::make_shared<Monster>(MobType::Wolf, DNAType::Agility, Stars::Two));
}

// 100 monsters of varied kinds: capacity 128 after the list's doubling, so the stream also
// carries a run of 28 nulls.
MonsterListPtr MakeList() {
    auto list = std::make_shared<MonsterList>();
    for (int i = 0; i < 100; ++i) {
        list->Add(std::make_shared<Monster>(static_cast<MobType>(1 + i % 23), static_cast<DNAType>(i % 4),
                                            static_cast<Stars>(i % 3)));
    }
    return list;
}

template <typename T>
void GraphEncode(benchmark::State& state, const T& value) {
    const auto graph = StreamTraits<T>::ToGraph(value);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> stream = Pelotrix::Nrbf::Encode(graph);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

template <typename T>
void GraphDecode(benchmark::State& state, const T& value) {
    const std::vector<uint8_t> stream = Pelotrix::Nrbf::Encode(StreamTraits<T>::ToGraph(value));
    for (auto _ : state) {
        auto graph = Pelotrix::Nrbf::Decode(stream);
        benchmark::DoNotOptimize(&graph);
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
}

template <typename T>
void StoredEncode(benchmark::State& state, const T& value) {
    size_t chars = 0;
    for (auto _ : state) {
        std::string text = EncodeStored(value);
        chars = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(chars);
}

template <typename T>
void StoredDecode(benchmark::State& state, const T& value) {
    const std::string text = EncodeStored(value);
    for (auto _ : state) {
        T decoded = DecodeStored<T>(text, "bench");
        benchmark::DoNotOptimize(decoded.get());
    }
    // A decode that silently lost the value would make the figure meaningless.
    if (EncodeStored(DecodeStored<T>(text, "bench")) != text)
        throw std::logic_error("the stored text does not read back as the same value");
    state.counters["chars"] = static_cast<double>(text.size());
}

template <typename T>
void StoredEncodeByGraph(benchmark::State& state, const T& value) {
    size_t chars = 0;
    for (auto _ : state) {
        std::string text = Pelotrix::Base64::Encode(Pelotrix::Nrbf::Encode(StreamTraits<T>::ToGraph(value)));
        chars = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    if (Pelotrix::Base64::Encode(Pelotrix::Nrbf::Encode(StreamTraits<T>::ToGraph(value))) !=
        EncodeStored(value))
        throw std::logic_error("the graph path and the direct writer store different texts");
    state.counters["chars"] = static_cast<double>(chars);
}

template <typename T>
void StoredDecodeByGraph(benchmark::State& state, const T& value) {
    const std::string text = EncodeStored(value);
    for (auto _ : state) {
        T decoded = DecodeStored<T>(text, "bench", Pelotrix::Utils::StoredReader::GraphOnly);
        benchmark::DoNotOptimize(decoded.get());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}

void BM_EggGraphEncode(benchmark::State& state) {
    GraphEncode(state, MakeEgg());
}
void BM_EggGraphDecode(benchmark::State& state) {
    GraphDecode(state, MakeEgg());
}
void BM_EggStoredEncode(benchmark::State& state) {
    StoredEncode(state, MakeEgg());
}
void BM_EggStoredDecode(benchmark::State& state) {
    StoredDecode(state, MakeEgg());
}
void BM_MonsterList100GraphEncode(benchmark::State& state) {
    GraphEncode(state, MakeList());
}
void BM_MonsterList100GraphDecode(benchmark::State& state) {
    GraphDecode(state, MakeList());
}
void BM_MonsterList100StoredEncode(benchmark::State& state) {
    StoredEncode(state, MakeList());
}
void BM_MonsterList100StoredDecode(benchmark::State& state) {
    StoredDecode(state, MakeList());
}
void BM_MonsterList100StoredEncodeByGraph(benchmark::State& state) {
    StoredEncodeByGraph(state, MakeList());
}
void BM_MonsterList100StoredDecodeByGraph(benchmark::State& state) {
    StoredDecodeByGraph(state, MakeList());
}

// A hostile stream of 64 KB: one class of 16000 members, all null, referenced 70 times. The
// reader refuses it once the expansion budget is spent; the figure is how long that takes.
std::vector<uint8_t> WideSharedClass() {
    std::vector<uint8_t> bytes;
    auto u8 = [&](uint8_t value) { bytes.push_back(value); };
    auto i32 = [&](int32_t value) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    auto str = [&](const std::string& text) {
        u8(static_cast<uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    constexpr int kMembers = 16000;
    constexpr int kReferences = 70;
    u8(0x00), i32(1), i32(-1), i32(1), i32(0);  // header
    u8(0x10), i32(1), i32(kReferences);         // object array
    u8(0x02), i32(3), str("T"), i32(kMembers);  // system class with members
    for (int i = 0; i < kMembers; ++i)
        str(std::string{char('a' + i % 26), char('a' + i / 26 % 26), char('a' + i / 676)});
    u8(0x0E), i32(kMembers);  // its members: one run of nulls
    for (int i = 1; i < kReferences; ++i)
        u8(0x09), i32(3);
    u8(0x0B);
    return bytes;
}

void BM_WideSharedClassRefused(benchmark::State& state) {
    const std::vector<uint8_t> stream = WideSharedClass();
    for (auto _ : state) {
        try {
            Pelotrix::Nrbf::Decode(stream);
            throw std::logic_error("the wide shared class was accepted");
        } catch (const Pelotrix::Nrbf::DecodeError&) {
        }
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
}

BENCHMARK(BM_EggGraphEncode);
BENCHMARK(BM_EggGraphDecode);
BENCHMARK(BM_EggStoredEncode);
BENCHMARK(BM_EggStoredDecode);
BENCHMARK(BM_MonsterList100GraphEncode);
BENCHMARK(BM_MonsterList100GraphDecode);
BENCHMARK(BM_MonsterList100StoredEncode);
BENCHMARK(BM_MonsterList100StoredDecode);
BENCHMARK(BM_MonsterList100StoredEncodeByGraph);
BENCHMARK(BM_MonsterList100StoredDecodeByGraph);
BENCHMARK(BM_WideSharedClassRefused);

}  // namespace
