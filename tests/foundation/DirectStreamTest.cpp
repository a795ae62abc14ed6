#include "foundation/DirectStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SavableValue.h"
#include "foundation/nrbf/StreamBuilder.h"
#include "incubation/IncubatorStates.h"

namespace Pelotrix::Utils {
namespace {

using DNAMain::Egg;
using DNAMain::EggPtr;
using DNAMain::EggType;
using DNAMain::Monster;
using DNAMain::MonsterList;
using DNAMain::MonsterPtr;
using DNAMain::Rare;
using Incubator::IncubatorStates;
using Nrbf::Testing::StreamBuilder;
using MonsterListPtr = std::shared_ptr<MonsterList>;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Equal held values: records by their fields, lists by capacity, counter and every slot.
bool Same(bool a, bool b) {
    return a == b;
}
bool Same(int32_t a, int32_t b) {
    return a == b;
}
bool Same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}
template <typename E>
requires std::is_enum_v<E>
bool Same(E a, E b) {
    return a == b;
}
bool Same(const MonsterPtr& a, const MonsterPtr& b) {
    return (!a && !b) || (a && b && *a == *b);
}
bool Same(const EggPtr& a, const EggPtr& b) {
    return (!a && !b) || (a && b && DNAMain::SameEgg(*a, *b));
}
bool Same(const MonsterListPtr& a, const MonsterListPtr& b) {
    if (!a || !b)
        return !a && !b;
    if (a->Count() != b->Count() || a->Capacity() != b->Capacity() || a->Version() != b->Version())
        return false;
    for (int32_t i = 0; i < a->Capacity(); ++i) {
        if (!Same(a->Items()[static_cast<size_t>(i)], b->Items()[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

MonsterPtr M(int32_t type, int32_t dna, int32_t stars) {
    return std::make_shared<Monster>(static_cast<MobType>(type), static_cast<DNAType>(dna),
                                     static_cast<Stars>(stars));
}

EggPtr MakeEgg(int32_t type, int32_t rare, MonsterPtr monster) {
    return std::make_shared<Egg>(static_cast<EggType>(type), static_cast<Rare>(rare), std::move(monster));
}

MonsterListPtr Added(int count) {
    auto list = std::make_shared<MonsterList>();
    for (int i = 0; i < count; ++i)
        list->Add(M(1 + i % 23, i % 4, i % 3));
    return list;
}

// A list rebuilt from stored fields: `present` monsters at the given slots of `capacity`.
MonsterListPtr Fields(int32_t capacity, const std::vector<int>& present, int32_t size, int32_t version) {
    std::vector<MonsterPtr> items(static_cast<size_t>(capacity));
    for (int slot : present)
        items[static_cast<size_t>(slot)] = M(slot % 25, slot % 4, slot % 4);
    return std::make_shared<MonsterList>(MonsterList::FromFields(std::move(items), size, version));
}

// One stored value, with what each writer and each reader makes of it.
struct Case {
    std::string name;
    Bytes direct;  // the direct writer's stream
    Bytes graph;   // the graph writer's stream of the value's graph
    // Whether the direct reader, and the graph reader with the typed cast, give the value back.
    std::function<bool(const Bytes&)> directReadsIt;
    std::function<bool(const Bytes&)> graphReadsIt;
};

template <typename T>
Case Of(std::string name, T value) {
    using Traits = StreamTraits<T>;
    Case c{std::move(name), Traits::WriteStream(value), Nrbf::Encode(Traits::ToGraph(value)), {}, {}};
    c.directReadsIt = [value](const Bytes& bytes) {
        std::optional<T> read = Traits::ReadStream(bytes);
        return read.has_value() && Same(*read, value);
    };
    c.graphReadsIt = [value](const Bytes& bytes) {
        return Same(Traits::FromGraph(Nrbf::Decode(bytes)), value);
    };
    return c;
}

std::vector<Case> Cases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto sharedTwice = std::make_shared<MonsterList>();
    MonsterPtr shared = M(5, 2, 1);
    sharedTwice->Add(shared);
    sharedTwice->Add(shared);
    auto withHole = Added(3);
    withHole->Set(1, nullptr);
    auto cleared = Added(3);
    cleared->Clear();
    return {
        Of("BoolFalse", false),
        Of("BoolTrue", true),
        Of("IntZero", int32_t{0}),
        Of("IntMinusOne", int32_t{-1}),
        Of("IntMin", kIntMin),
        Of("IntMax", kIntMax),
        Of("FloatZero", 0.0f),
        Of("FloatNegativeZero", -0.0f),
        Of("FloatFraction", -0.1f),
        Of("FloatMax", std::numeric_limits<float>::max()),
        Of("FloatLowest", std::numeric_limits<float>::lowest()),
        Of("FloatSmallestNormal", std::numeric_limits<float>::min()),
        Of("FloatSmallestDenormal", std::numeric_limits<float>::denorm_min()),
        Of("FloatInfinity", inf),
        Of("FloatMinusInfinity", -inf),
        Of("FloatNaN", nan),
        Of("FloatNegativeNaNWithPayload", -std::nanf("0x1234")),
        Of("StateEmpty", IncubatorStates::Empty),
        Of("StateBroken", IncubatorStates::Broken),
        Of("StateWithoutMember", static_cast<IncubatorStates>(-1)),
        Of("StateIntMax", static_cast<IncubatorStates>(kIntMax)),
        Of("OtherEnumeration", Location::Mahjong),
        Of("Monster", M(23, 1, 1)),
        Of("MonsterOutOfRange", M(kIntMin, kIntMax, -1)),
        Of("EggWithMonster", MakeEgg(22, 3, M(23, 1, 1))),
        Of("EggWithoutMonster", MakeEgg(21, 4, nullptr)),
        Of("EggOutOfRange", MakeEgg(kIntMax, kIntMin, M(-7, 99, kIntMax))),
        Of("ListNew", std::make_shared<MonsterList>()),
        Of("ListCleared", cleared),
        Of("ListOneOfFour", Added(1)),
        Of("ListFull", Added(4)),
        Of("ListFiveOfEight", Added(5)),
        Of("ListHundred", Added(100)),
        Of("ListSameMonsterTwice", sharedTwice),
        Of("ListNullInsideTheCount", withHole),
        Of("ListMonstersPastTheCount", Fields(8, {0, 5, 7}, 1, 9)),
        Of("ListOneNullBetween", Fields(3, {0, 2}, 3, 3)),
        Of("ListRunOf255Nulls", Fields(257, {0, 256}, 1, 1)),
        Of("ListRunOf256Nulls", Fields(257, {0}, 1, 1)),
        Of("ListOnlyNulls", Fields(1000, {}, 0, 0)),
        Of("ListVersionExtremes", Fields(4, {0}, 1, kIntMin)),
        Of("ListVersionMax", Fields(4, {0, 1, 2, 3}, 4, kIntMax)),
    };
}

class DirectStreamCases : public ::testing::TestWithParam<Case> {};

TEST_P(DirectStreamCases, WritesTheGraphWritersBytes) {
    EXPECT_EQ(GetParam().direct, GetParam().graph);
}

TEST_P(DirectStreamCases, BothReadersGiveTheValueBack) {
    EXPECT_TRUE(GetParam().directReadsIt(GetParam().graph));
    EXPECT_TRUE(GetParam().graphReadsIt(GetParam().graph));
}

INSTANTIATE_TEST_SUITE_P(StoredValues, DirectStreamCases, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

// What a stored text reads as through one reader: the value (as its stored text) or the error.
template <typename T>
std::string Outcome(const std::string& text, StoredReader reader) {
    try {
        return "value " + EncodeStored(DecodeStored<T>(text, "key", reader));
    } catch (const Nrbf::DecodeError& e) {
        return std::string("DecodeError ") + e.what();
    } catch (const InvalidCastException& e) {
        return std::string("InvalidCastException ") + e.what();
    }
}

template <typename T>
void ExpectSameOutcome(const Bytes& bytes, const std::string& trace) {
    SCOPED_TRACE(trace);
    std::string text = Base64::Encode(bytes);
    EXPECT_EQ(Outcome<T>(text, StoredReader::Direct), Outcome<T>(text, StoredReader::GraphOnly));
}

template <typename... Ts>
void ExpectSameOutcomeForEveryType(const Bytes& bytes, const std::string& trace) {
    (ExpectSameOutcome<Ts>(bytes, trace), ...);
}

void ExpectSameOutcomeForEveryStoredType(const Bytes& bytes, const std::string& trace) {
    ExpectSameOutcomeForEveryType<bool, int32_t, float, IncubatorStates, MonsterPtr, EggPtr, MonsterListPtr>(
        bytes, trace);
}

TEST(DirectStreamOtherWriters, RecordedStreamsReadAsThroughTheGraph) {
    std::ifstream file(PELOTRIX_TESTDATA_DIR "/nrbf/streams.json");
    ASSERT_TRUE(file.good());
    auto streams = nlohmann::ordered_json::parse(file);
    ASSERT_FALSE(streams.empty());
    for (const auto& stream : streams) {
        Bytes bytes = Base64::Decode(stream["base64"].get<std::string>());
        ExpectSameOutcomeForEveryStoredType(bytes, stream["name"].get<std::string>());
    }
    // The boxed primitives of other writers are spelled as the game spells them.
    EXPECT_EQ(DirectStream::ReadInt32(Base64::Decode(streams[0]["base64"].get<std::string>())), 393580);
    EXPECT_EQ(DirectStream::ReadBool(Base64::Decode(streams[1]["base64"].get<std::string>())), false);
}

// Streams of game values spelled otherwise than the game writes them: the direct reader leaves
// them to the graph reader, which reads the value.
TEST(DirectStreamOtherWriters, OtherSpellingsReadThroughTheGraph) {
    // A list whose library and objects have other numbers, its monster inside the array.
    StreamBuilder list;
    list.Header(1).U8(0x0C).I32(7).Str("Another, Version=1.0.0.0");
    list.U8(0x04).I32(1).Str(MonsterListClassName()).I32(3).Str("_items").Str("_size").Str("_version");
    list.U8(4).U8(0).U8(0).Str("Pelotrix.DNAMain.Monster[]").I32(7).U8(8).U8(8);
    list.Ref(40).I32(1).I32(1);
    list.U8(0x07).I32(40).U8(0).I32(1).I32(4).U8(4).Str("Pelotrix.DNAMain.Monster").I32(7);
    list.U8(0x05).I32(50).Str("Pelotrix.DNAMain.Monster").I32(3).Str("_type").Str("_dnaType").Str("_stars");
    list.U8(4).U8(4).U8(4).Str("Pelotrix.MobType").I32(7).Str("Pelotrix.DNAType").I32(7);
    list.Str("Pelotrix.Stars").I32(7).I32(7);
    list.EnumFull(-51, "Pelotrix.MobType", 3, 7).EnumFull(-52, "Pelotrix.DNAType", 2, 7);
    list.EnumFull(-53, "Pelotrix.Stars", 1, 7);
    list.U8(0x0D).U8(3).End();
    ASSERT_FALSE(DirectStream::ReadList(list.bytes).has_value());
    auto expected =
        std::make_shared<MonsterList>(MonsterList::FromFields({M(3, 2, 1), nullptr, nullptr, nullptr}, 1, 1));
    EXPECT_TRUE(Same(DecodeStored<MonsterListPtr>(Base64::Encode(list.bytes), "key"), expected));

    // A boolean whose member carries its own type (a class without member types).
    StreamBuilder boolean;
    boolean.Header()
        .U8(0x02)
        .I32(1)
        .Str("System.Boolean")
        .I32(1)
        .Str("m_value")
        .U8(0x08)
        .U8(0x01)
        .U8(1)
        .End();
    ASSERT_FALSE(DirectStream::ReadBool(boolean.bytes).has_value());
    EXPECT_TRUE(DecodeStored<bool>(Base64::Encode(boolean.bytes), "key"));

    // An egg whose monster follows the egg's record instead of being written after it.
    StreamBuilder egg;
    egg.Header().Library();
    egg.U8(0x05).I32(1).Str("Pelotrix.DNAMain.Egg").I32(3).Str("_eggType").Str("_rare").Str("_monster");
    egg.U8(4).U8(4).U8(4).Str("Pelotrix.DNAMain.EggType").I32(2).Str("Pelotrix.DNAMain.Rare").I32(2);
    egg.Str("Pelotrix.DNAMain.Monster").I32(2).I32(2);
    egg.EnumFull(-3, "Pelotrix.DNAMain.EggType", 4).EnumFull(-4, "Pelotrix.DNAMain.Rare", 2);
    egg.MonsterFull(5, 6, 1, 0, -6).End();
    ASSERT_FALSE(DirectStream::ReadEgg(egg.bytes).has_value());
    EXPECT_TRUE(Same(DecodeStored<EggPtr>(Base64::Encode(egg.bytes), "key"), MakeEgg(4, 2, M(6, 1, 0))));
}

// Every byte of the game's streams changed three ways, and every cut: the direct reader takes
// what it reads as the value the graph reader reads, and leaves the rest, errors included, to it.
// Each stream as its own type; the unchanged stream as every type.
TEST(DirectStreamDamage, EveryChangedOrCutStreamReadsAsThroughTheGraph) {
    struct Stream {
        Bytes bytes;
        void (*expectSame)(const Bytes&, const std::string&);
    };
    const Stream streams[] = {
        {DirectStream::Write(int32_t{300}), &ExpectSameOutcome<int32_t>},
        {DirectStream::Write(true), &ExpectSameOutcome<bool>},
        {DirectStream::Write(2.5f), &ExpectSameOutcome<float>},
        {DirectStream::WriteEnumeration(EnumTraits<IncubatorStates>::className, 2),
         &ExpectSameOutcome<IncubatorStates>},
        {DirectStream::Write(*M(7, 2, 1)), &ExpectSameOutcome<MonsterPtr>},
        {DirectStream::Write(*MakeEgg(3, 1, M(4, 1, 0))), &ExpectSameOutcome<EggPtr>},
        {DirectStream::Write(*MakeEgg(3, 1, nullptr)), &ExpectSameOutcome<EggPtr>},
        {DirectStream::Write(*Added(2)), &ExpectSameOutcome<MonsterListPtr>},
    };
    for (const auto& [stream, expectSame] : streams) {
        ExpectSameOutcomeForEveryStoredType(stream, "unchanged");
        for (size_t at = 0; at < stream.size(); ++at) {
            for (uint8_t mask : {0x01, 0x80, 0xFF}) {
                Bytes changed = stream;
                changed[at] ^= mask;
                expectSame(changed, "byte " + std::to_string(at) + " ^ " + std::to_string(mask));
            }
            expectSame(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at)),
                       "cut at " + std::to_string(at));
        }
    }
}

// A list of more nulls than the graph reader's budget holds is refused as before: the direct
// reader leaves it to the graph reader instead of reading what the graph reader would not.
TEST(DirectStreamDamage, NullRunBeyondTheGraphReadersBudgetIsRefused) {
    Bytes stream = DirectStream::Write(*Fields(200000, {0}, 1, 1));
    ASSERT_EQ(stream, Nrbf::Encode(StreamTraits<MonsterListPtr>::ToGraph(Fields(200000, {0}, 1, 1))));
    EXPECT_FALSE(DirectStream::ReadList(stream).has_value());
    EXPECT_THROW(DecodeStored<MonsterListPtr>(Base64::Encode(stream), "key"), Nrbf::DecodeError);
}

}  // namespace
}  // namespace Pelotrix::Utils
