/*
 * Checks what Encode makes of a JSON graph, byte for byte and by reading the stream back with
 * Decode. For the game's own shapes two sets of helpers take the same values: one builds the JSON
 * graph, the other spells the expected stream record by record with StreamBuilder, so the expected
 * bytes do not come from the writer. Shapes() pairs the two for the WriterShapes tests. The
 * remaining tests cover graphs of inferred types, wrapper classes holding an unexpected member
 * type, the nesting limit shared with NrbfReader, and graphs that must raise EncodeError.
 */
#include <gtest/gtest.h>

#include "foundation/nrbf/Nrbf.h"
#include "foundation/nrbf/NrbfReader.h"
#include "foundation/nrbf/StreamBuilder.h"

namespace Pelotrix::Nrbf {
namespace {

using Json = nlohmann::ordered_json;
using Testing::StreamBuilder;

// The type argument spells out the library's display name, so the length of a list stream depends
// on the build's library name.
const std::string kListClass =
    "System.Collections.Generic.List`1[[Pelotrix.DNAMain.Monster, " + LibraryDisplayName() + "]]";

Json Enum(const char* name, int value) {
    return Json{{"$class", name}, {"value__", value}};
}

// Members stand in stream order. ordered_json keeps insertion order and compares objects entry by
// entry, so swapping two members here would make the decoded graph unequal.
Json MonsterJson(int type, int dna, int stars) {
    return Json{{"$class", "Pelotrix.DNAMain.Monster"},
                {"_type", Enum("Pelotrix.MobType", type)},
                {"_dnaType", Enum("Pelotrix.DNAType", dna)},
                {"_stars", Enum("Pelotrix.Stars", stars)}};
}

Json EggJson(int eggType, int rare, Json monster) {
    return Json{{"$class", "Pelotrix.DNAMain.Egg"},
                {"_eggType", Enum("Pelotrix.DNAMain.EggType", eggType)},
                {"_rare", Enum("Pelotrix.DNAMain.Rare", rare)},
                {"_monster", std::move(monster)}};
}

struct MonsterValues {
    int type, dna, stars;
};

// Capacity must be at least the number of monsters. Free slots are padded with nulls because the
// stored array covers the whole capacity, while _size counts the monsters alone: one monster with
// capacity 4 gives four items and _size 1.
Json ListJson(const std::vector<MonsterValues>& monsters, int capacity, int version) {
    Json items = Json::array();
    for (const auto& m : monsters)
        items.push_back(MonsterJson(m.type, m.dna, m.stars));
    while (static_cast<int>(items.size()) < capacity)
        items.push_back(nullptr);
    return Json{{"$class", kListClass}, {"_items", items}, {"_size", monsters.size()}, {"_version", version}};
}

// The value is appended raw, so the caller must supply it little-endian and exactly as wide as the
// primitive code demands: four bytes for 8 (Int32), eight for 6 (Double). Class name and code are
// independent, which lets the foreign wrapper cases build a System.Single that holds an Int32.
std::vector<uint8_t> BoxedBytes(const std::string& className, uint8_t primitive, std::vector<uint8_t> value) {
    StreamBuilder b;
    b.Header().U8(0x04).I32(1).Str(className).I32(1).Str("m_value").U8(0).U8(primitive);
    b.bytes.insert(b.bytes.end(), value.begin(), value.end());
    return b.End().bytes;
}

// Objects and inline enumerations draw on one counter, the latter with the sign turned: egg 1,
// library 2, enumerations -3 and -4, monster 5, its enumerations from -6 on. A null monster
// pointer means an egg without one.
std::vector<uint8_t> EggBytes(int eggType, int rare, const MonsterValues* monster) {
    StreamBuilder b;
    b.Header().Library();
    b.U8(0x05).I32(1).Str("Pelotrix.DNAMain.Egg").I32(3).Str("_eggType").Str("_rare").Str("_monster");
    b.U8(4).U8(4).U8(4).Str("Pelotrix.DNAMain.EggType").I32(2).Str("Pelotrix.DNAMain.Rare").I32(2);
    b.Str("Pelotrix.DNAMain.Monster").I32(2).I32(2);
    b.EnumFull(-3, "Pelotrix.DNAMain.EggType", eggType).EnumFull(-4, "Pelotrix.DNAMain.Rare", rare);
    if (monster == nullptr)
        return b.Null().End().bytes;
    // The egg's member holds only a reference; the monster's own record follows once the egg's
    // record is complete.
    b.Ref(5).MonsterFull(5, monster->type, monster->dna, monster->stars, -6);
    return b.End().bytes;
}

// The egg's numbering scheme applies here too, with the array as 3 and the monsters from 4 on.
// Three monsters are 4, 5 and 6, so their enumerations start at -7, and with three to a monster
// the second one starts at -10. Capacity must not be below the number of monsters.
std::vector<uint8_t> ListBytes(const std::vector<MonsterValues>& monsters, int capacity, int version) {
    StreamBuilder b;
    b.Header().Library();
    b.U8(0x04).I32(1).Str(kListClass).I32(3).Str("_items").Str("_size").Str("_version");
    b.U8(4).U8(0).U8(0).Str("Pelotrix.DNAMain.Monster[]").I32(2).U8(8).U8(8);
    b.Ref(3).I32(static_cast<int32_t>(monsters.size())).I32(version);
    b.U8(0x07).I32(3).U8(0).I32(1).I32(capacity).U8(4).Str("Pelotrix.DNAMain.Monster").I32(2);
    int32_t count = static_cast<int32_t>(monsters.size());
    for (int32_t i = 0; i < count; ++i)
        b.Ref(4 + i);
    // Free slots take the shortest record for their number. Capacity 4 with 3 monsters leaves one
    // plain null, capacity 8 with 5 leaves a run of 3 with a one-byte count, and capacity 300 with
    // 1 leaves 299, which needs the four-byte count. A full list writes nothing here.
    int spare = capacity - count;
    if (spare == 1)
        b.Null();
    // The upper bound keeps the cast exact: 256 would wrap to 0.
    if (spare >= 2 && spare < 256)
        b.U8(0x0D).U8(static_cast<uint8_t>(spare));
    if (spare >= 256)
        b.U8(0x0E).I32(spare);
    int32_t nextEnum = -(4 + count);
    for (int32_t i = 0; i < count; ++i, nextEnum -= 3) {
        const auto& m = monsters[static_cast<size_t>(i)];
        if (i == 0) {
            b.MonsterFull(4, m.type, m.dna, m.stars, nextEnum);
        } else {
            // Later monsters point at object 4 instead of repeating the class layout. The last
            // argument stays at the number where the first monster's enumerations begin, while
            // nextEnum moves on by 3.
            b.MonsterShort(4 + i, 4, m.type, m.dna, m.stars, nextEnum, -(4 + count));
        }
    }
    return b.End().bytes;
}

struct ShapeCase {
    const char* name;
    Json graph;
    std::vector<uint8_t> bytes;
    // A literal, counted apart from the builders. For "Int": header 17, record code and object
    // number 5, class name 13, member count 4, member name 8, type bytes 2, value 4, end 1,
    // together 54.
    size_t byteCount;
};

class WriterShapes : public ::testing::TestWithParam<ShapeCase> {};

// Exact byte counts are recorded so that a change of the library name or of the record choice
// shows up here as well as in the byte comparison.
std::vector<ShapeCase> Shapes() {
    const MonsterValues fireDragon{15, 2, 1};
    // The first three and all five of these make two of the list shapes. Going from 704 to 811
    // bytes adds two references (10), two short monster records (96) and one byte for a null run
    // in place of a single null.
    std::vector<MonsterValues> five{{1, 0, 0}, {5, 1, 1}, {15, 2, 2}, {23, 3, 0}, {7, 1, 1}};
    return {
        {"Bool", Json{{"$class", "System.Boolean"}, {"m_value", true}}, BoxedBytes("System.Boolean", 1, {1}),
         53},
        {"Int", Json{{"$class", "System.Int32"}, {"m_value", 5}}, BoxedBytes("System.Int32", 8, {5, 0, 0, 0}),
         54},
        {"NegativeInt", Json{{"$class", "System.Int32"}, {"m_value", -2}},
         BoxedBytes("System.Int32", 8, {0xFE, 0xFF, 0xFF, 0xFF}), 54},
        {"Float", Json{{"$class", "System.Single"}, {"m_value", 1.5}},
         BoxedBytes("System.Single", 11, {0x00, 0x00, 0xC0, 0x3F}), 55},
        {"Enum", Enum("Pelotrix.Incubator.IncubatorStates", 1),
         StreamBuilder().Header().Library().EnumFull(1, "Pelotrix.Incubator.IncubatorStates", 1).End().bytes,
         149},
        {"EggWithMonster", EggJson(14, 4, MonsterJson(15, 2, 1)), EggBytes(14, 4, &fireDragon), 592},
        {"EggWithoutMonster", EggJson(0, 0, nullptr), EggBytes(0, 0, nullptr), 334},
        {"ListEmpty", ListJson({}, 0, 0), ListBytes({}, 0, 0), 338},
        {"ListEmptyWithCapacity", ListJson({}, 4, 2), ListBytes({}, 4, 2), 340},
        {"ListOfOne", ListJson({{1, 0, 0}}, 4, 1), ListBytes({{1, 0, 0}}, 4, 1), 599},
        {"ListOfThree", ListJson({five.begin(), five.begin() + 3}, 4, 3),
         ListBytes({five.begin(), five.begin() + 3}, 4, 3), 704},
        {"ListOfFive", ListJson(five, 8, 5), ListBytes(five, 8, 5), 811},
        {"ListWithLongNullRun", ListJson({{1, 0, 0}}, 300, 1), ListBytes({{1, 0, 0}}, 300, 1), 602},
    };
}

TEST_P(WriterShapes, WritesExactBytes) {
    const ShapeCase& shape = GetParam();
    EXPECT_EQ(Encode(shape.graph), shape.bytes);
    EXPECT_EQ(shape.bytes.size(), shape.byteCount);
}

TEST_P(WriterShapes, DecodesToTheGraphAndEncodesBackToTheSameBytes) {
    const ShapeCase& shape = GetParam();
    // A packed null run must come back as separate items, or the second Encode would see a smaller
    // capacity: ListWithLongNullRun needs all 299 nulls again.
    Json decoded = Decode(shape.bytes);
    EXPECT_EQ(decoded, shape.graph);
    EXPECT_EQ(Encode(decoded), shape.bytes);
}

INSTANTIATE_TEST_SUITE_P(GameShapes, WriterShapes, ::testing::ValuesIn(Shapes()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WriterBoxedInt, MatchesTheTableOffsetsAndIs72Base64Characters) {
    // Four different value bytes, so that a wrong byte order cannot pass unnoticed.
    std::vector<uint8_t> bytes = Encode(Json{{"$class", "System.Int32"}, {"m_value", 0x12345678}});
    // Stops the test on a wrong size, since the checks below index up to byte 53.
    ASSERT_EQ(bytes.size(), 54u);
    std::string text = Base64::Encode(bytes);
    // 54 is a multiple of 3, so the text is 54 / 3 * 4 = 72 characters without padding.
    EXPECT_EQ(text.size(), 72u);
    EXPECT_EQ(Base64::Decode(text), bytes);
    // Reads four little-endian bytes. The top byte is widened to unsigned before the shift, so a
    // set high bit, as in the -1 at offset 5, does not overflow a signed int.
    auto int32At = [&](size_t offset) {
        return static_cast<int32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                                    (static_cast<uint32_t>(bytes[offset + 3]) << 24));
    };
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(int32At(1), 1);
    EXPECT_EQ(int32At(5), -1);
    EXPECT_EQ(int32At(9), 1);
    EXPECT_EQ(int32At(13), 0);
    EXPECT_EQ(bytes[17], 0x04);
    EXPECT_EQ(int32At(18), 1);
    EXPECT_EQ(bytes[22], 12);
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 35), "System.Int32");
    EXPECT_EQ(int32At(35), 1);
    EXPECT_EQ(bytes[39], 7);
    EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 47), "m_value");
    EXPECT_EQ(bytes[47], 0);
    EXPECT_EQ(bytes[48], 8);
    EXPECT_EQ(int32At(49), 0x12345678);
    EXPECT_EQ(bytes[53], 0x0B);
}

TEST(WriterLibrary, DisplayNameCarriesTheBuildName) {
    EXPECT_EQ(LibraryDisplayName(),
              std::string(PELOTRIX_LIBRARY_NAME) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

TEST(WriterEgg, AcceptsBareIntegersForItsEnumerationMembers) {
    Json egg =
        Json{{"$class", "Pelotrix.DNAMain.Egg"}, {"_eggType", 14}, {"_rare", 4}, {"_monster", nullptr}};
    // A bare 14 carries no class name, so the writer has to supply the enumeration's class from
    // the egg's known layout to reach the same bytes as the wrapped form.
    EXPECT_EQ(Encode(egg), EggBytes(14, 4, nullptr));
}

TEST(WriterNull, WritesTheEmptyStream) {
    // Not even the header and end record are written for a null root.
    EXPECT_TRUE(Encode(Json(nullptr)).empty());
}

// Graphs that are not game shapes: written with inferred types and read back to the same graph.
TEST(WriterInference, OtherGraphsRoundTrip) {
    // The child shares its parent's class name but has a single member, so it cannot borrow the
    // parent's layout. The value 1 << 40 needs more than 32 bits, and the mixed array has no
    // common element type.
    const Json graphs[] = {
        Json("plain text"),
        Json::array({1, 2, 3}),
        Json::array({1.5, 2}),
        Json::array({"a", nullptr, "b"}),
        Json::array({true, false}),
        Json::array({1, "two", nullptr, nullptr, true, Json::array({3})}),
        Json{{"$class", "Pelotrix.Sample"},
             {"count", 3},
             {"big", int64_t{1} << 40},
             {"ratio", 0.25},
             {"name", "x"},
             {"flag", false},
             {"none", nullptr},
             {"state", Enum("Pelotrix.Location", 2)},
             {"child", Json{{"$class", "Pelotrix.Sample"}, {"count", 4}}},
             {"list", Json::array({Enum("Pelotrix.Location", 1), Enum("Pelotrix.Location", 3)})},
             {"sys", Json{{"$class", "System.Version"}, {"_Major", 1}}}},
    };
    for (const Json& graph : graphs) {
        SCOPED_TRACE(graph.dump());
        EXPECT_EQ(Decode(Encode(graph)), graph);
    }
    // A root number is boxed as the game boxes it.
    EXPECT_EQ(Decode(Encode(Json(7))), (Json{{"$class", "System.Int32"}, {"m_value", 7}}));
    // A root fraction becomes a Double, although 0.5 would fit a Single exactly.
    EXPECT_EQ(Decode(Encode(Json(0.5))), (Json{{"$class", "System.Double"}, {"m_value", 0.5}}));
}

// A class named like a primitive wrapper whose member was stored with another type: the
// member keeps its own type, so decode, encode, decode gives the same graph (compared as
// printed, since JSON equality calls 7 and 7.0 equal).
struct ForeignWrapperCase {
    const char* name;
    const char* className;
    uint8_t primitive;
    std::vector<uint8_t> value;
};

class WriterForeignWrapper : public ::testing::TestWithParam<ForeignWrapperCase> {};

TEST_P(WriterForeignWrapper, EncodesTheMemberWithItsOwnType) {
    const auto& c = GetParam();
    // Starting from bytes lets the member's stored type reach the graph through Decode. A member
    // converted to the type its class name suggests would then print differently: 0.1 squeezed
    // into a Single loses digits.
    Json graph = Decode(BoxedBytes(c.className, c.primitive, c.value));
    Json again = Decode(Encode(graph));
    EXPECT_EQ(again.dump(), graph.dump());
}

INSTANTIATE_TEST_SUITE_P(
    Members, WriterForeignWrapper,
    ::testing::Values(ForeignWrapperCase{"SingleHoldingInt32", "System.Single", 8, {7, 0, 0, 0}},
                      ForeignWrapperCase{"DoubleHoldingInt32", "System.Double", 8, {7, 0, 0, 0}},
                      ForeignWrapperCase{"Int32HoldingSingle", "System.Int32", 11, {0x00, 0x00, 0xC0, 0x3F}},
                      ForeignWrapperCase{"Int32HoldingInt64", "System.Int32", 9, {0, 0, 0, 0, 1, 0, 0, 0}},
                      ForeignWrapperCase{"SingleHoldingDouble",
                                         "System.Single",
                                         6,
                                         {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},  // 0.1
                      ForeignWrapperCase{"BooleanHoldingInt32", "System.Boolean", 8, {1, 0, 0, 0}},
                      ForeignWrapperCase{"ByteHoldingSByte", "System.Byte", 10, {0xFF}},
                      ForeignWrapperCase{"Int64HoldingBoolean", "System.Int64", 1, {1}},
                      ForeignWrapperCase{"CharHoldingInt16", "System.Char", 7, {0x41, 0}}),
    [](const ::testing::TestParamInfo<ForeignWrapperCase>& param) { return std::string(param.param.name); });

// Graphs spelled by hand with a wrapper's member of another kind are written the same way.
TEST(WriterInference, WrapperMembersOfAnotherKindRoundTrip) {
    // Each value would be lost if the class name decided the type: 1 << 33 does not fit an Int32,
    // -1 does not fit a Byte, 1e300 overflows a Single, and 1 would come back as true.
    const Json graphs[] = {
        Json{{"$class", "System.Int32"}, {"m_value", "five"}},
        Json{{"$class", "System.Int32"}, {"m_value", int64_t{1} << 33}},
        Json{{"$class", "System.Byte"}, {"m_value", -1}},
        Json{{"$class", "System.Single"}, {"m_value", 1e300}},
        Json{{"$class", "System.Boolean"}, {"m_value", 1}},
    };
    for (const Json& graph : graphs) {
        SCOPED_TRACE(graph.dump());
        EXPECT_EQ(Decode(Encode(graph)).dump(), graph.dump());
    }
}

TEST(WriterInference, RepeatedClassesPointBackToTheFirstObject) {
    Json child = Json{{"$class", "Pelotrix.Node"}, {"v", 1}};
    Json root = Json::array({child, child});
    std::vector<uint8_t> bytes = Encode(root);
    // array 1 (library 2 first), children 3 and 4: the second child is a ClassWithId record pointing at 3.
    StreamBuilder b;
    // Both elements have the same class, so the array's inferred element type is Pelotrix.Node
    // from library 2 rather than a general object.
    b.Header().Library().U8(0x07).I32(1).U8(0).I32(1).I32(2).U8(4).Str("Pelotrix.Node").I32(2).Ref(3).Ref(4);
    b.U8(0x05).I32(3).Str("Pelotrix.Node").I32(1).Str("v").U8(0).U8(8).I32(2).I32(1);
    b.U8(0x01).I32(4).I32(3).I32(1).End();
    EXPECT_EQ(bytes, b.bytes);
}

// Wraps the value in that many one-element arrays, so it sits at depth `levels` when the outermost
// value counts as 0. Nested(2, "x") is [["x"]], and 0 levels return the value unchanged.
Json Nested(int levels, Json innermost) {
    Json value = std::move(innermost);
    for (int i = 0; i < levels; ++i)
        value = Json::array({std::move(value)});
    return value;
}

// The writer writes what the reader reads back, and refuses one level more.
TEST(WriterNesting, StopsAtTheReadersDepth) {
    // Taken from the reader, so the cases follow when its limit changes. In the first case the
    // inner array sits exactly at the limit; its number lies one deeper but opens no level,
    // whereas a string at that depth is refused. In the class case the outer node is at the limit
    // and its "next" one past it.
    const int limit = NrbfReader::kMaxDepth;
    const struct {
        const char* name;
        Json graph;
        bool writes;
    } cases[] = {
        {"arrays at the limit, their number below it", Nested(limit, Json::array({1})), true},
        {"arrays past the limit", Nested(limit + 1, Json::array({1})), false},
        {"a string at the limit", Nested(limit, "x"), true},
        {"a string past the limit", Nested(limit + 1, "x"), false},
        {"classes past the limit",
         Nested(limit,
                Json{{"$class", "Pelotrix.Node"}, {"next", Json{{"$class", "Pelotrix.Node"}, {"v", 1}}}}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.writes) {
            EXPECT_EQ(Decode(Encode(c.graph)), c.graph);
        } else {
            EXPECT_THROW(Encode(c.graph), EncodeError);
        }
    }
}

TEST(WriterErrors, RejectsGraphsWithoutStreamForm) {
    // The egg's members have fixed types, so a text, a number as monster or a foreign class is
    // refused there, while a System.Int32 wrapper holding "five" is written. The enumeration value
    // 1 << 40 fails because it does not fit 32 bits.
    const Json bad[] = {
        Json::object(),                                                // no "$class"
        Json{{"$ref", 1}},                                             // back-reference
        Json{{"$class", "Pelotrix.X"}, {"child", Json{{"$ref", 1}}}},  // nested back-reference
        Json{{"$class", "Pelotrix.DNAMain.Egg"}, {"_eggType", "x"}, {"_rare", 0}, {"_monster", nullptr}},
        Json{{"$class", "Pelotrix.DNAMain.Egg"}, {"_eggType", 0}, {"_rare", 0}, {"_monster", 3}},
        Json{{"$class", "Pelotrix.DNAMain.Egg"},
             {"_eggType", 0},
             {"_rare", 0},
             {"_monster", Json{{"$class", "Pelotrix.Other"}, {"a", 1}}}},
        Json{{"$class", "Pelotrix.X"}, {"e", Json{{"$class", "Pelotrix.E"}, {"value__", int64_t{1} << 40}}}},
        Json{{"$class", "Pelotrix.X"}, {"name", std::string("\xC3\x28")}},  // not UTF-8
        Json{{"$class", 5}},
    };
    for (const Json& graph : bad) {
        // The replace handler is needed because a plain dump() throws on the entry that is not
        // UTF-8, which would end the test before Encode is tried.
        SCOPED_TRACE(graph.dump(-1, ' ', true, nlohmann::detail::error_handler_t::replace));
        EXPECT_THROW(Encode(graph), EncodeError);
    }
}

}  // namespace
}  // namespace Pelotrix::Nrbf
