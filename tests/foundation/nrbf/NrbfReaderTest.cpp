/*
 * Feeds binary object streams to the decoder and compares the resulting JSON, or expects a
 * DecodeError. Valid input comes from a recorded data file, from the project's own encoder and
 * from StreamBuilder, which appends raw record bytes so that unusual or broken streams can be
 * spelled out. The tests move from primitives and record shapes to truncation, byte changes,
 * limits on nesting and expansion, and a table of malformed streams. Builder chains must list the
 * bytes in stream order, and an object id has to match the references to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "foundation/nrbf/Nrbf.h"
#include "foundation/nrbf/NrbfReader.h"
#include "foundation/nrbf/StreamBuilder.h"

namespace Pelotrix::Nrbf {
namespace {

using Json = nlohmann::ordered_json;
using Testing::StreamBuilder;

// A missing file records a failure and yields an empty array, so parsing does not throw on top of
// it. A caller that loops over the result still fails through that recorded expectation.
Json LoadStreams() {
    std::ifstream file(PELOTRIX_TESTDATA_DIR "/nrbf/streams.json");
    EXPECT_TRUE(file.good()) << "missing " PELOTRIX_TESTDATA_DIR "/nrbf/streams.json";
    return file.good() ? Json::parse(file) : Json::array();
}

TEST(ReaderOtherWriters, DecodesEveryRecordedStreamToItsValue) {
    Json streams = LoadStreams();
    // Stops here when nothing was loaded, since the loop below would otherwise check nothing.
    ASSERT_FALSE(streams.empty());
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream["name"].get<std::string>());
        std::vector<uint8_t> bytes = Base64::Decode(stream["base64"].get<std::string>());
        EXPECT_EQ(Decode(bytes), stream["decoded"]);
        // The quick recognition must agree with the full decoder on these streams.
        EXPECT_TRUE(LooksLikeStream(stream["base64"].get<std::string>()));
    }
}

TEST(ReaderOtherWriters, RecordedStreamsFailWhenTruncatedAnywhere) {
    for (const auto& stream : LoadStreams()) {
        std::vector<uint8_t> bytes = Base64::Decode(stream["base64"].get<std::string>());
        // Cuts run from the empty input to one byte short of the full length; the complete stream
        // is left out because it is valid. An accepted prefix would mean that the end of the
        // stream is not enforced.
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(stream["name"].get<std::string>() + " cut at " + std::to_string(length));
            EXPECT_THROW(Decode(std::span(bytes.data(), length)), DecodeError);
        }
    }
}

// A system class "T" with a single typed primitive member "v".
std::vector<uint8_t> OnePrimitive(uint8_t type, const std::function<void(StreamBuilder&)>& value) {
    StreamBuilder b;
    // The bytes are record kind 4, object id 1, class name "T", one member "v", member kind 0 for
    // a primitive, then the primitive's type code. The value follows with no type byte of its own.
    b.Header().U8(0x04).I32(1).Str("T").I32(1).Str("v").U8(0).U8(type);
    value(b);
    return b.End().bytes;
}

TEST(ReaderPrimitives, EveryPrimitiveTypeHasItsJsonForm) {
    // The type code and the callback must agree: the callback writes exactly the bytes that this
    // type occupies, or the end marker would be read as part of the value.
    struct Case {
        const char* name;
        uint8_t type;
        std::function<void(StreamBuilder&)> value;
        // Int64 values stay JSON numbers up to 2^53, beyond which a double can no longer hold each
        // integer. So 2^53 is a number while 2^53 + 1 becomes the text "9007199254740993"; the
        // same goes for large negative and UInt64 values.
        Json expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Decimals become numbers when a double holds them exactly: -1.50 gives -1.5, but 0.1 stays
    // text. A date packs its kind into the top two bits and 100 ns ticks below:
    // 5250083632878622464 minus 2^62 leaves 638397614451234560 ticks, and the kind 1 shows as the
    // trailing Z. Zero is the first day of year 1 with no kind.
    const Case cases[] = {
        {"Boolean", 1, [](auto& b) { b.U8(1); }, true},
        {"Byte", 2, [](auto& b) { b.U8(200); }, 200},
        {"CharAscii", 3, [](auto& b) { b.U8('x'); }, "x"},
        {"CharTwoBytes", 3,
         [](auto& b) {
             // One character may take two bytes, so its length depends on the UTF-8 lead byte.
             b.Raw({0xC3, 0xA9});
         },
         "\xC3\xA9"},
        {"DecimalFraction", 5, [](auto& b) { b.Str("-1.50"); }, -1.5},
        {"DecimalInteger", 5, [](auto& b) { b.Str("12"); }, 12},
        {"DecimalInexact", 5, [](auto& b) { b.Str("0.1"); }, "0.1"},
        {"DecimalHuge", 5, [](auto& b) { b.Str("79228162514264337593543950335"); },
         "79228162514264337593543950335"},
        {"Double", 6, [](auto& b) { b.F64(2.5); }, 2.5},
        {"DoubleNaN", 6, [&](auto& b) { b.F64(nan); }, "NaN"},
        {"Int16", 7,
         [](auto& b) {
             // Lowest byte first: FE FF is 0xFFFE, which is -2 as a signed 16-bit number.
             b.Raw({0xFE, 0xFF});
         },
         -2},
        {"Int32", 8, [](auto& b) { b.I32(-7); }, -7},
        {"Int64Exact", 9, [](auto& b) { b.I64(int64_t{1} << 53); }, int64_t{1} << 53},
        {"Int64Large", 9, [](auto& b) { b.I64((int64_t{1} << 53) + 1); }, "9007199254740993"},
        {"Int64Negative", 9, [](auto& b) { b.I64(-(int64_t{1} << 60)); }, "-1152921504606846976"},
        {"SByte", 10, [](auto& b) { b.U8(0xFF); }, -1},
        {"Single", 11, [](auto& b) { b.F32(-0.5f); }, -0.5},
        {"SingleInfinity", 11, [](auto& b) { b.F32(std::numeric_limits<float>::infinity()); }, "Infinity"},
        {"TimeSpan", 12, [](auto& b) { b.I64(10000000); }, 10000000},
        {"DateTimeUtc", 13, [](auto& b) { b.I64(5250083632878622464); }, "2024-01-02T03:04:05.1234560Z"},
        {"DateTimeUnspecified", 13, [](auto& b) { b.I64(0); }, "0001-01-01T00:00:00.0000000"},
        {"UInt16", 14,
         [](auto& b) {
             // The same width as Int16 but unsigned, so FF FF is 65535 and not -1.
             b.Raw({0xFF, 0xFF});
         },
         65535},
        {"UInt32", 15, [](auto& b) { b.I32(-1); }, 4294967295u},
        {"UInt64", 16, [](auto& b) { b.I64(-1); }, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json decoded = Decode(OnePrimitive(c.type, c.value));
        // The class name must come before the member, because it is added first to the decoded
        // object.
        EXPECT_EQ(decoded, (Json{{"$class", "T"}, {"v", c.expected}}));
    }
}

// The name becomes part of the GoogleTest test name, so it has to be unique in its table and made
// of letters, digits or underscores.
struct ShapeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Json expected;
};

// Builds the table during test registration, before test bodies run. Each block has its own
// builder, so object ids can start from 1 again.
std::vector<ShapeCase> AcceptedShapes() {
    std::vector<ShapeCase> cases;
    {
        // Untyped class record: values come as typed primitives, strings and references; the
        // referenced object and a string appear after their first use.
        StreamBuilder b;
        b.Header()
            .Library(7)
            .U8(0x03)
            .I32(1)
            .Str("Game.Holder")
            .I32(4)
            .Str("a")
            .Str("b")
            .Str("c")
            .Str("d")
            .I32(7);
        // Member a takes a typed Int32 of 42, b defines string 2, c points ahead to object 3 and d
        // reuses string 2. Nothing in the class record announces these types, so each value has to
        // carry its own kind.
        b.U8(0x08).U8(8).I32(42).U8(0x06).I32(2).Str("hi").Ref(3).Ref(2);
        b.U8(0x04).I32(3).Str("System.Item").I32(1).Str("x").U8(1).U8(0x06).I32(4).Str("there").End();
        cases.push_back({"UntypedClassAndForwardReference", b.bytes,
                         Json{{"$class", "Game.Holder"},
                              {"a", 42},
                              {"b", "hi"},
                              {"c", Json{{"$class", "System.Item"}, {"x", "there"}}},
                              {"d", "hi"}}});
    }
    {
        // The object refers to itself. A JSON tree cannot hold that, so the inner occurrence
        // becomes {"$ref": 1}, with the id of the enclosing object, and expansion ends there.
        StreamBuilder b;
        b.Header()
            .U8(0x04)
            .I32(1)
            .Str("Node")
            .I32(2)
            .Str("self")
            .Str("n")
            .U8(2)
            .U8(0)
            .U8(8)
            .Ref(1)
            .I32(3)
            .End();
        cases.push_back(
            {"CycleBecomesRef", b.bytes, Json{{"$class", "Node"}, {"self", Json{{"$ref", 1}}}, {"n", 3}}});
    }
    {
        StreamBuilder b;
        // Array kind 2 with rank 2 and lengths 2 and 3 needs 2 x 3 = 6 values, stored row by row
        // without a type byte each.
        b.Header().U8(0x07).I32(1).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
        for (int i = 1; i <= 6; ++i)
            b.I32(i);
        cases.push_back({"RectangularPrimitive", b.End().bytes, Json::parse("[[1,2,3],[4,5,6]]")});
    }
    {
        StreamBuilder b;
        // The null run of two covers [0][1] and [1][0], so a run must be counted over the flat
        // element order and not per row.
        b.Header().U8(0x07).I32(1).U8(2).I32(2).I32(2).I32(2).U8(1).U8(0x06).I32(2).Str("a").U8(0x0D).U8(2);
        b.U8(0x06).I32(3).Str("d");
        cases.push_back(
            {"RectangularWithNullRunAcrossRows", b.End().bytes, Json::parse(R"([["a",null],[null,"d"]])")});
    }
    {
        StreamBuilder b;
        // Kind 1 is an array of arrays. Its two elements are references to objects 2 and 3, whose
        // records come later, so they can be filled in only after the whole stream has been read.
        b.Header().U8(0x07).I32(1).U8(1).I32(1).I32(2).U8(7).U8(8).Ref(2).Ref(3);
        b.U8(0x0F).I32(2).I32(1).U8(8).I32(1).U8(0x0F).I32(3).I32(2).U8(8).I32(2).I32(3);
        cases.push_back({"JaggedOfPrimitiveArrays", b.End().bytes, Json::parse("[[1],[2,3]]")});
    }
    {
        StreamBuilder b;
        // Kind 3 adds a lower bound, here 5, after the length. It must be consumed to stay aligned
        // with the stream, but the JSON array still starts at index 0.
        b.Header().U8(0x07).I32(1).U8(3).I32(1).I32(2).I32(5).U8(0).U8(2).U8(9).U8(10);
        cases.push_back({"SingleWithLowerBound", b.End().bytes, Json::parse("[9,10]")});
    }
    {
        StreamBuilder b;
        // The 300 elements are one double, runs of 3 and 295 nulls, and one object. The short run
        // has a one-byte count, the long one a four-byte count.
        b.Header().U8(0x10).I32(1).I32(300).U8(0x08).U8(6).F64(0.5).U8(0x0D).U8(3).U8(0x0E).I32(295);
        // The library record between elements fills no slot, yet it has to be read because the
        // following class names library 5. The negative object id is valid.
        b.Library(5).U8(0x05).I32(-2).Str("E").I32(1).Str("value__").U8(0).U8(8).I32(5).I32(4);
        Json expected = Json::array({0.5});
        for (int i = 0; i < 298; ++i)
            expected.push_back(nullptr);
        expected.push_back(Json{{"$class", "E"}, {"value__", 4}});
        cases.push_back({"ObjectArrayWithNullRunsAndLibraryBetweenElements", b.End().bytes, expected});
    }
    {
        StreamBuilder b;
        // The third element refers to string 2, defined by the first, so strings take part in the
        // object ids too.
        b.Header().U8(0x11).I32(1).I32(3).U8(0x06).I32(2).Str("x").Null().Ref(2).End();
        cases.push_back({"StringArraySharesAString", b.bytes, Json::parse(R"(["x",null,"x"])")});
    }
    {
        StreamBuilder b;
        // Record kind 2 has member names but no types. The null run covers a and b together, so a
        // single record can serve several members.
        b.Header()
            .U8(0x02)
            .I32(1)
            .Str("S")
            .I32(3)
            .Str("a")
            .Str("b")
            .Str("c")
            .U8(0x0D)
            .U8(2)
            .U8(0x08)
            .U8(1)
            .U8(1);
        cases.push_back({"NullRunOverMembers", b.End().bytes,
                         Json{{"$class", "S"}, {"a", nullptr}, {"b", nullptr}, {"c", true}}});
    }
    {
        StreamBuilder b;
        // With length 0 the element type is still present, but no value bytes follow it.
        b.Header().U8(0x0F).I32(1).I32(0).U8(6).End();
        cases.push_back({"EmptyPrimitiveArray", b.bytes, Json::array()});
    }
    {
        StreamBuilder b;
        // The header names id 3 as the root, and that object is a bare string. The root is
        // therefore found by id and need not be a class.
        b.Header(3).U8(0x06).I32(3).Str("root string").End();
        cases.push_back({"StringRoot", b.bytes, "root string"});
    }
    return cases;
}

class ReaderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ReaderShapes, Decodes) {
    EXPECT_EQ(Decode(GetParam().bytes), GetParam().expected);
}

// Uses the case name as test name suffix, so a failure shows the shape and not an index.
INSTANTIATE_TEST_SUITE_P(Accepted, ReaderShapes, ::testing::ValuesIn(AcceptedShapes()),
                         [](const auto& param) { return std::string(param.param.name); });

// The stream comes from the encoder, so changes in the writer also change the input of the
// truncation, byte-change and recognition tests.
std::vector<uint8_t> EggStream() {
    return Encode(Json::parse(R"({"$class":"Pelotrix.DNAMain.Egg",
        "_eggType":{"$class":"Pelotrix.DNAMain.EggType","value__":3},
        "_rare":{"$class":"Pelotrix.DNAMain.Rare","value__":1},
        "_monster":{"$class":"Pelotrix.DNAMain.Monster","_type":{"$class":"Pelotrix.MobType","value__":4},
                    "_dnaType":{"$class":"Pelotrix.DNAType","value__":1},"_stars":{"$class":"Pelotrix.Stars","value__":0}}})"));
}

TEST(ReaderMalformed, GameStreamsFailWhenTruncatedAnywhere) {
    std::vector<uint8_t> bytes = EggStream();
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Decode(std::span(bytes.data(), length)), DecodeError);
    }
}

// Every single-byte change of a valid stream either still decodes or fails with DecodeError.
TEST(ReaderMalformed, ByteChangesNeverEscapeAsOtherErrors) {
    std::vector<uint8_t> original = EggStream();
    // Mostly record kinds and boundary values: 0x0A is a null, 0x0D and 0x0E are null runs, and
    // 0x80 sets the continuation bit of a string length.
    const uint8_t replacements[] = {0x00, 0x01, 0x0A, 0x0D, 0x0E, 0x7F, 0x80, 0xFF};
    for (size_t offset = 0; offset < original.size(); ++offset) {
        for (uint8_t replacement : replacements) {
            std::vector<uint8_t> bytes = original;
            bytes[offset] = replacement;
            try {
                // A changed stream may decode to a graph that the writer does not accept, which is
                // why EncodeError is tolerated as well. Encoding the result again also shows that
                // odd graphs do not cause other exceptions there.
                Encode(Decode(bytes));
            } catch (const DecodeError&) {
            } catch (const EncodeError&) {
            } catch (const std::exception& error) {
                // Any other standard exception, such as one for memory or for JSON access, counts
                // as a failure and is reported with the offset and byte that caused it.
                ADD_FAILURE() << "offset " << offset << " byte " << int(replacement) << ": " << error.what();
            }
        }
    }
}

std::vector<uint8_t> Nest(int levels, bool byReference) {
    StreamBuilder b;
    b.Header();
    // In the reference form the records lie side by side and the depth is in the links alone; in
    // the other form each record sits inside its parent. Both must be limited, because a check on
    // just one kind of depth would miss the other.
    if (byReference) {
        for (int i = 1; i <= levels; ++i) {
            b.U8(0x04).I32(i).Str("N").I32(1).Str("next").U8(2);
            if (i < levels) {
                b.Ref(i + 1);
            } else {
                // The last level ends the chain with null; a reference to levels + 1 would be
                // undefined.
                b.Null();
            }
        }
    } else {
        for (int i = 1; i <= levels; ++i)
            b.U8(0x04).I32(i).Str("N").I32(1).Str("next").U8(2);
        // One null is enough here: it is the member of the innermost object, and with it each
        // enclosing object is complete too.
        b.Null();
    }
    return b.End().bytes;
}

// Each level holds its child twice, so the expanded graph doubles per level.
std::vector<uint8_t> SharedDoubling(int levels) {
    StreamBuilder b;
    b.Header();
    for (int i = 1; i <= levels; ++i) {
        b.U8(0x04).I32(i).Str("D").I32(2).Str("l").Str("r").U8(2).U8(2);
        // The stream grows by two references per level while the expansion doubles: 3 levels give
        // 1 + 2 + 4 = 7 objects.
        if (i < levels) {
            b.Ref(i + 1).Ref(i + 1);
        } else {
            b.Null().Null();
        }
    }
    return b.End().bytes;
}

TEST(ReaderLimits, ModerateNestingDecodesAndDeepNestingFails) {
    EXPECT_NO_THROW(Decode(Nest(100, false)));
    EXPECT_NO_THROW(Decode(Nest(100, true)));
    // Ten levels expand to 1023 objects, so sharing as such is allowed.
    EXPECT_NO_THROW(Decode(SharedDoubling(10)));
    EXPECT_THROW(Decode(Nest(NrbfReader::kMaxDepth + 10, false)), DecodeError);
    EXPECT_THROW(Decode(Nest(NrbfReader::kMaxDepth + 10, true)), DecodeError);
    // Must end in a DecodeError rather than exhaust the call stack.
    EXPECT_THROW(Decode(Nest(100000, false)), DecodeError);
    // Sixty levels would expand to 2^60 - 1 objects although the depth is modest, so the depth
    // limit alone would not stop it.
    EXPECT_THROW(Decode(SharedDoubling(60)), DecodeError);
}

// An array of `fanOut` references to an array of `fanOut` references to one object that
// carries `text` in the place the case names; the object is expanded fanOut^2 times.
struct SharedText {
    const char* name;
    // Must write a single record with object id 3, because SharedTwice refers to that id.
    std::function<void(StreamBuilder&, const std::string& text)> object;  // object id 3
    std::function<Json(const std::string& text)> expanded;
};

std::vector<uint8_t> SharedTwice(const SharedText& shape, const std::string& text, int fanOut) {
    StreamBuilder b;
    // The inner array is written in place as the first element of the outer one, and the object as
    // the first element of the inner one. Afterwards fanOut - 1 references to 3 complete the inner
    // array, then as many to 2 complete the outer. Swapping the loops would put references to the
    // unfinished inner array inside itself.
    b.Header().U8(0x10).I32(1).I32(fanOut).U8(0x10).I32(2).I32(fanOut);
    shape.object(b, text);
    for (int i = 1; i < fanOut; ++i)
        b.Ref(3);
    for (int i = 1; i < fanOut; ++i)
        b.Ref(2);
    return b.End().bytes;
}

// Every copy of shared text counts against the budget: a 7 KB stream must not expand to
// hundreds of megabytes of copies, while modest sharing still decodes.
TEST(ReaderLimits, SharedTextCountsByItsLength) {
    // The four shapes place the text as a value, a class name, a member name and a decimal. The
    // decimal uses just the length of the text, since it must consist of digits; its 4000 digits
    // stay text in JSON.
    const std::vector<SharedText> shapes = {
        {"String", [](StreamBuilder& b, const std::string& t) { b.U8(0x06).I32(3).Str(t); },
         [](const std::string& t) { return Json(t); }},
        {"ClassName", [](StreamBuilder& b, const std::string& t) { b.U8(0x04).I32(3).Str(t).I32(0); },
         [](const std::string& t) {
             return Json{{"$class", t}};
         }},
        {"MemberName",
         [](StreamBuilder& b, const std::string& t) {
             b.U8(0x04).I32(3).Str("T").I32(1).Str(t).U8(0).U8(2).U8(7);
         },
         [](const std::string& t) {
             return Json{{"$class", "T"}, {t, 7}};
         }},
        {"DecimalDigits",
         [](StreamBuilder& b, const std::string& t) {
             b.U8(0x04).I32(3).Str("T").I32(1).Str("d").U8(0).U8(5).Str(std::string(t.size(), '7'));
         },
         [](const std::string& t) {
             return Json{{"$class", "T"}, {"d", std::string(t.size(), '7')}};
         }},
    };
    const std::string text(4000, 'x');
    for (const SharedText& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // 290 x 290 = 84100 copies of 4000 characters would come to about 336 MB. The stream holds
        // the text once plus 578 references of five bytes, which keeps it below 7000 bytes.
        std::vector<uint8_t> wide = SharedTwice(shape, text, 290);
        ASSERT_LT(wide.size(), 7000u);
        EXPECT_THROW(Decode(wide), DecodeError);

        // With a fan-out of 10 the same shape makes 100 copies, about 400 KB, and must still
        // decode.
        Json graph = Decode(SharedTwice(shape, text, 10));
        ASSERT_EQ(graph.size(), 10u);
        // The last slot is reached through two references, so it shows that a later copy is as
        // complete as the first.
        EXPECT_EQ(graph[9][9], shape.expanded(text));
    }
}

// A class of thousands of members, its values alternating between typed primitives and null
// runs, expanded through two references: every member keeps its name, place and value.
TEST(ReaderLimits, ManyMembersExpandInStreamOrder) {
    // Has to be a multiple of 4, because each step below writes one value and a run of three
    // nulls.
    constexpr int kMembers = 6000;
    auto name = [](int i) { return "m" + std::to_string(i); };
    StreamBuilder b;
    b.Header().U8(0x10).I32(1).I32(2).U8(0x02).I32(3).Str("Wide").I32(kMembers);
    for (int i = 0; i < kMembers; ++i)
        b.Str(name(i));
    Json member = Json{{"$class", "Wide"}};
    // Builds the stream and the expected object side by side: step 0 gives m0 = 0 and m1 to m3
    // null, step 4 continues with m4.
    for (int i = 0; i < kMembers; i += 4) {
        b.U8(0x08).U8(8).I32(i).U8(0x0D).U8(3);
        member[name(i)] = i;
        for (int k = 1; k < 4; ++k)
            member[name(i + k)] = nullptr;
    }
    b.Ref(3).End();

    Json graph = Decode(b.bytes);
    ASSERT_EQ(graph.size(), 2u);
    // Objects of ordered_json compare in insertion order, so a swapped pair of members would fail
    // here.
    EXPECT_EQ(graph[0], member);
    EXPECT_EQ(graph[1], member);
    // The extra entry is "$class", which comes before the members.
    ASSERT_EQ(graph[1].size(), kMembers + 1u);
    EXPECT_EQ(graph[1].begin().key(), "$class");
    EXPECT_EQ(std::prev(graph[1].end()).key(), name(kMembers - 1));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Each stream is meant to break one rule while the rest stays well-formed. Several declare 2^31 -
// 1 items with few bytes behind them, so the count must be refused without trying to deliver that
// many.
std::vector<BadCase> BadStreams() {
    // The lambda returns the builder by value, so each case extends its own copy after a header
    // whose root id is 1.
    auto s = [] { return StreamBuilder().Header(); };
    // Stops after the class name; the caller goes on with the member count.
    auto cls = [](StreamBuilder b) { return b.U8(0x04).I32(1).Str("T"); };
    // String lengths use seven bits per byte: FF FF FF FF 07 is 2^31 - 1, the largest Int32, and
    // ends in 0F when it exceeds that range. Lengths of 65536 x 65536 multiply to 2^32, which
    // would wrap to 0 in 32 bits. A null run must be positive and fit the slots left, so 3 nulls
    // in an array of 2 fail. "$class" is refused as a member name because the JSON form uses that
    // key for the class itself.
    std::vector<BadCase> cases = {
        {"Empty", {}},
        {"NoHeader", StreamBuilder().U8(0x04).I32(1).End().bytes},
        {"Version2", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes},
        {"OnlyHeader", s().bytes},
        {"NoRoot", s().End().bytes},
        {"TrailingByte", s().U8(0x06).I32(1).Str("x").End().U8(0).bytes},
        {"UnknownRecordTop", s().U8(0x13).End().bytes},
        {"MethodCallRecord", s().U8(0x15).End().bytes},
        {"RecordFF", s().U8(0xFF).End().bytes},
        {"NullAtTop", s().Null().End().bytes},
        {"PrimitiveAtTop", s().U8(0x08).U8(8).I32(1).End().bytes},
        {"SecondHeader", s().Header().End().bytes},
        {"UnknownRecordInMember", cls(s()).I32(1).Str("a").U8(2).U8(0x13).End().bytes},
        {"EndInMember", cls(s()).I32(1).Str("a").U8(2).End().End().bytes},
        {"HeaderInMember", cls(s()).I32(1).Str("a").U8(2).U8(0).End().bytes},
        {"StringLengthHuge", s().U8(0x06).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).End().bytes},
        {"StringLengthBeyondInt32", s().U8(0x06).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).End().bytes},
        {"StringLengthSixBytes", s().U8(0x06).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}).End().bytes},
        {"StringLongerThanStream", s().U8(0x06).I32(1).U8(10).Raw({'a', 'b'}).End().bytes},
        {"StringNotUtf8", s().U8(0x06).I32(1).U8(2).Raw({0xC3, 0x28}).End().bytes},
        {"StringOverlongUtf8", s().U8(0x06).I32(1).U8(2).Raw({0xC0, 0xAF}).End().bytes},
        {"StringSurrogate", s().U8(0x06).I32(1).U8(3).Raw({0xED, 0xA0, 0x80}).End().bytes},
        {"PrimitiveArrayHuge", s().U8(0x0F).I32(1).I32(0x7FFFFFFF).U8(8).I32(1).End().bytes},
        {"PrimitiveArrayNegative", s().U8(0x0F).I32(1).I32(-1).U8(8).End().bytes},
        {"ObjectArrayNegative", s().U8(0x10).I32(1).I32(-5).End().bytes},
        {"ObjectArrayHugeOfNulls", s().U8(0x10).I32(1).I32(0x7FFFFFFF).U8(0x0E).I32(0x7FFFFFFF).End().bytes},
        {"NullRunNegative", s().U8(0x10).I32(1).I32(4).U8(0x0E).I32(-4).End().bytes},
        {"NullRunZero", s().U8(0x10).I32(1).I32(4).U8(0x0D).U8(0).U8(0x0D).U8(4).End().bytes},
        {"NullRunTooLong", s().U8(0x10).I32(1).I32(2).U8(0x0D).U8(3).End().bytes},
        {"NullRunTooLongForMembers", cls(s()).I32(1).Str("a").U8(2).U8(0x0D).U8(2).End().bytes},
        {"MemberCountNegative", cls(s()).I32(-1).End().bytes},
        {"MemberCountHuge", cls(s()).I32(0x7FFFFFFF).Str("a").End().bytes},
        {"MemberNameRepeated",
         cls(s()).I32(2).Str("a").Str("a").U8(0).U8(0).U8(8).U8(8).I32(1).I32(2).End().bytes},
        {"MemberNamedClass", cls(s()).I32(1).Str("$class").U8(0).U8(8).I32(1).End().bytes},
        {"MemberTypeInvalid", cls(s()).I32(1).Str("a").U8(8).End().bytes},
        {"PrimitiveTypeZero", cls(s()).I32(1).Str("a").U8(0).U8(0).I32(1).End().bytes},
        {"PrimitiveTypeFour", cls(s()).I32(1).Str("a").U8(0).U8(4).I32(1).End().bytes},
        {"PrimitiveTypeNull", cls(s()).I32(1).Str("a").U8(0).U8(17).End().bytes},
        {"PrimitiveTypeString", cls(s()).I32(1).Str("a").U8(0).U8(18).Str("x").End().bytes},
        {"TypedPrimitiveString", cls(s()).I32(1).Str("a").U8(2).U8(0x08).U8(18).Str("x").End().bytes},
        {"BooleanTwo", cls(s()).I32(1).Str("a").U8(0).U8(1).U8(2).End().bytes},
        {"CharBadUtf8", cls(s()).I32(1).Str("a").U8(0).U8(3).U8(0xFF).End().bytes},
        {"DateOutOfRange", cls(s()).I32(1).Str("a").U8(0).U8(13).I64(0x3FFFFFFFFFFFFFFF).End().bytes},
        {"DecimalMalformed", cls(s()).I32(1).Str("a").U8(0).U8(5).Str("1e5").End().bytes},
        {"DecimalEmpty", cls(s()).I32(1).Str("a").U8(0).U8(5).Str("").End().bytes},
        {"DuplicateObjectId", s().U8(0x06).I32(1).Str("a").U8(0x06).I32(1).Str("b").End().bytes},
        {"ReferenceUndefined", cls(s()).I32(1).Str("a").U8(2).Ref(9).End().bytes},
        {"RootUndefined", StreamBuilder().Header(4).U8(0x06).I32(1).Str("a").End().bytes},
        {"ClassWithIdUndefined", s().U8(0x01).I32(1).I32(7).End().bytes},
        {"ClassWithIdSelf", s().U8(0x01).I32(1).I32(1).End().bytes},
        {"ClassWithIdOfString", s().U8(0x06).I32(2).Str("a").U8(0x01).I32(1).I32(2).End().bytes},
        {"LibraryUndefined", s().U8(0x05).I32(1).Str("T").I32(0).I32(9).End().bytes},
        {"LibraryTwice", s().Library(2).Library(2).U8(0x06).I32(1).Str("x").End().bytes},
        {"BinaryArrayKindInvalid", s().U8(0x07).I32(1).U8(6).I32(1).I32(0).U8(0).U8(8).End().bytes},
        {"BinaryArrayRankZero", s().U8(0x07).I32(1).U8(2).I32(0).U8(0).U8(8).End().bytes},
        {"BinaryArrayRankHuge", s().U8(0x07).I32(1).U8(2).I32(0x7FFFFFFF).End().bytes},
        {"BinaryArraySingleRankTwo",
         s().U8(0x07).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(8).I32(1).End().bytes},
        {"BinaryArrayTooManyElements",
         s().U8(0x07).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2).U8(0x0E).I32(0x7FFFFFFF).End().bytes},
        {"BinaryArrayElementTypeInvalid", s().U8(0x07).I32(1).U8(0).I32(1).I32(0).U8(9).End().bytes},
        {"BinaryArrayNegativeLength", s().U8(0x07).I32(1).U8(0).I32(1).I32(-1).U8(0).U8(8).End().bytes},
    };
    // An array of 2^31-1 empty arrays, or a few records that expand to billions of values.
    cases.push_back({"RectangularOfEmptyRows",
                     s().U8(0x07).I32(1).U8(2).I32(2).I32(0x7FFFFFFF).I32(0).U8(0).U8(8).End().bytes});
    return cases;
}

class ReaderRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReaderRejects, WithDecodeError) {
    try {
        // Reaching the next statement means the stream was accepted; the dump shows what it was
        // taken for.
        Json result = Decode(GetParam().bytes);
        ADD_FAILURE() << "decoded to " << result.dump();
    } catch (const DecodeError& error) {
        // The message must mention the format, which separates these errors from the plain Base64
        // one.
        EXPECT_NE(std::string(error.what()).find("MS-NRBF"), std::string::npos) << error.what();
        std::printf("%s: %s\n", GetParam().name, error.what());
    }
}

INSTANTIATE_TEST_SUITE_P(Malformed, ReaderRejects, ::testing::ValuesIn(BadStreams()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ReaderLooksLikeStream, RecognisesStreamsOnly) {
    EXPECT_TRUE(LooksLikeStream(Base64::Encode(EggStream())));
    EXPECT_TRUE(LooksLikeStream("AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL"));
    EXPECT_FALSE(LooksLikeStream(""));
    EXPECT_FALSE(LooksLikeStream("hello"));
    // Valid Base64 is not enough: these bytes do not begin with a stream header.
    EXPECT_FALSE(LooksLikeStream(Base64::Encode(std::vector<uint8_t>(40, 'a'))));
    // The header is complete apart from its major version, 2 instead of 1, and that alone makes it
    // unrecognised.
    EXPECT_FALSE(LooksLikeStream(Base64::Encode(StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).bytes)));
    // The accepted text from above with one more padding character: 73 characters are no longer
    // whole groups of four.
    EXPECT_FALSE(
        LooksLikeStream("AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL="));
    // These 23 characters lack the padding that would complete the last group, so a matching start
    // does not suffice.
    EXPECT_FALSE(LooksLikeStream("AAEAAAD/////AQAAAAAAAAA"));
}

}  // namespace
}  // namespace Pelotrix::Nrbf
