/*
 * Turns the bytes of an object stream into ordered JSON. Read checks the header and then takes
 * records one by one; ReadClass and ReadArray call ReadValue for their contents, which calls them
 * again for objects written in place. They advance the shared _pos and fill _nodes and _classes,
 * with primitives converted to JSON as they are met. Once the message end, library ids and object
 * references have been checked, BuildNode, Build and BuildDimension walk these tables from the
 * root without touching the bytes again. Each step of that walk draws on _budget, and failures
 * leave as DecodeError through Fail.
 */
#include "foundation/nrbf/NrbfReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "foundation/nrbf/DecodeError.h"
#include "foundation/nrbf/Utf8.h"

namespace Pelotrix::Nrbf {

namespace {

using Json = nlohmann::ordered_json;

// Integers beyond 2^53 lose digits in readers that hold numbers as doubles; they become text.
constexpr int64_t kExactIntegerLimit = int64_t{1} << 53;

// The limit itself still counts as exact: 9007199254740992 stays a number, while 9007199254740993
// becomes the string "9007199254740993". Consumers must therefore accept either JSON type for the
// same 64-bit member.
Json SignedJson(int64_t value) {
    if (value >= -kExactIntegerLimit && value <= kExactIntegerLimit)
        return Json(value);
    return Json(std::to_string(value));
}

// Needs no lower bound, and the limit is cast so that the comparison stays unsigned; a value above
// INT64_MAX would otherwise be at risk of being seen as negative.
Json UnsignedJson(uint64_t value) {
    if (value <= static_cast<uint64_t>(kExactIntegerLimit))
        return Json(value);
    return Json(std::to_string(value));
}

// JSON has no literal for NaN or the infinities, and the library would write them out as null, so
// they are turned into text here.
Json FloatingJson(double value) {
    if (std::isnan(value))
        return Json("NaN");
    if (std::isinf(value))
        return Json(value > 0 ? "Infinity" : "-Infinity");
    return Json(value);
}

// A decimal travels as its invariant text. It becomes a JSON number when a double holds it exactly
// (integers up to 2^53, fractions with a power-of-two denominator), otherwise it stays text.
bool DecimalJson(const std::string& text, Json& out) {
    // Returns false only for malformed text: a character other than a digit or a single point, no
    // digit before the point, or a point with none after it. A well-formed value that a double
    // can't hold returns true with the original text in out.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::string digits;
    size_t fractionDigits = 0;
    bool point = false;
    size_t integerDigits = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            if (point) {
                ++fractionDigits;
            } else {
                ++integerDigits;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (integerDigits == 0 || (point && fractionDigits == 0))
        return false;
    // The text is the default result, so the later early returns with true all mean "keep it as
    // text", sign and trailing zeros included.
    out = Json(text);
    // Trailing fraction zeros carry no value but would make the power-of-five test harder to pass.
    // "12.50" goes on as digits "125" with one fraction digit, and "3.00" becomes the integer 3.
    // Zeros of the integer part stay, since the loop stops when no fraction digit is left.
    while (fractionDigits > 0 && digits.back() == '0') {
        digits.pop_back();
        --fractionDigits;
    }
    // With zero handled here, whatever its sign or scale, the mantissa below can't be zero; the
    // loop that shifts out factors of two relies on that to end.
    size_t start = digits.find_first_not_of('0');
    if (start == std::string::npos) {
        out = Json(0);
        return true;
    }
    digits.erase(0, start);
    // Thirty digits stay below 10^30, well inside the 128 bits of the mantissa, so the
    // accumulation that follows can't overflow.
    if (digits.size() > 30)
        return true;  // more than a decimal can hold; keep the text
    unsigned __int128 mantissa = 0;
    for (char c : digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    // The value is mantissa / 10^k, which equals (mantissa / 5^k) / 2^k, so it is a binary
    // fraction only if all k factors of five divide out. "12.5" has mantissa 125, which gives 25
    // and then 25 / 2. "0.1" has mantissa 1, fails at once and stays text.
    for (size_t k = 0; k < fractionDigits; ++k) {
        if (mantissa % 5 != 0)
            return true;
        mantissa /= 5;
    }
    // Factors of two go into the exponent of a double and cost no precision, so only the odd part
    // has to fit its 53 significant bits. That lets 2^60 through although it is above the integer
    // limit; it is then stored as a double.
    unsigned __int128 odd = mantissa;
    while ((odd & 1) == 0)
        odd >>= 1;
    if (odd >= (static_cast<unsigned __int128>(1) << 53))
        return true;
    double value = std::ldexp(static_cast<double>(mantissa), -static_cast<int>(fractionDigits));
    if (negative)
        value = -value;
    // Whole numbers up to the limit become JSON integers, so "5" gives 5 and not 5.0. Larger whole
    // numbers that passed the test, and fractions, are stored as doubles.
    if (fractionDigits == 0 && std::fabs(value) <= static_cast<double>(kExactIntegerLimit)) {
        out = Json(static_cast<int64_t>(value));
    } else {
        out = Json(value);
    }
    return true;
}

// Ticks (100 ns since 0001-01-01) in the low 62 bits, the kind (unspecified, UTC, local) above.
bool DateTimeJson(uint64_t raw, Json& out) {
    // The last tick of 9999-12-31. Anything later would need a five-digit year, so the caller
    // reports it as out of range.
    constexpr uint64_t kMaxTicks = 3155378975999999999ull;
    constexpr uint64_t kTicksPerDay = 864000000000ull;
    uint64_t ticks = raw & 0x3FFFFFFFFFFFFFFFull;
    uint64_t kind = raw >> 62;
    if (ticks > kMaxTicks)
        return false;
    int64_t days = static_cast<int64_t>(ticks / kTicksPerDay);
    uint64_t inDay = ticks % kTicksPerDay;
    // Civil date from days since 0001-01-01 (proleptic Gregorian), via days since 0000-03-01.
    int64_t z = days + 306;
    // An era is 400 years, or 146097 days. Years are counted from 1 March so that a leap day falls
    // at the end of the year and month lengths follow one formula. For tick 0, z is 306, which
    // gives yoe 0, doy 306 and mp 10, hence day 1, month 1 and, with the correction for January
    // and February, year 1.
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t day = doy - (153 * mp + 2) / 5 + 1;
    int64_t month = mp < 10 ? mp + 3 : mp - 9;
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // A second holds 10,000,000 ticks, so the remainder is at most 9999999 and fills exactly the
    // seven fraction digits of the format.
    uint64_t seconds = inDay / 10000000;
    uint64_t fraction = inDay % 10000000;
    char text[48];
    // Only kind 1 gets the "Z" suffix. Local and unspecified times come out alike, so the kind
    // can't be told from the text in those cases.
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02llu:%02llu:%02llu.%07llu%s",
                  static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60), static_cast<unsigned long long>(fraction),
                  kind == 1 ? "Z" : "");
    out = Json(text);
    return true;
}

// Admits the fifteen codes that ReadPrimitive has a case for; code 4 is a gap in the numbering of
// MS-NRBF.
bool IsValidPrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

std::string Hex(uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

}  // namespace

// Keeps only a view, so the caller's bytes must outlive the reader. The budget grows with the
// input: 1000 bytes allow 65536 + 16000 = 81536 units of expansion.
NrbfReader::NrbfReader(std::span<const uint8_t> bytes) : _bytes(bytes) {
    _budget = kValueBudgetFloor + kValueBudgetPerByte * bytes.size();
}

void NrbfReader::Fail(const std::string& what) const {
    throw DecodeError("not a valid MS-NRBF stream: " + what);
}

// Callers note _pos before they read a field and pass that, so the message points at the start of
// the bad field and not at the place where reading stopped.
void NrbfReader::FailAt(size_t offset, const std::string& what) const {
    Fail(what + " at offset " + std::to_string(offset));
}

// The bounds check behind the raw accesses to _bytes. _pos moves only after such a check, so it
// never exceeds the size and the unsigned subtraction in Remaining can't wrap.
void NrbfReader::Need(size_t count) const {
    if (Remaining() < count)
        FailAt(_pos, "stream ends early");
}

uint8_t NrbfReader::ReadByte() {
    Need(1);
    return _bytes[_pos++];
}

int32_t NrbfReader::ReadInt32() {
    Need(4);
    // Assembled byte by byte from little-endian order, so neither the host's byte order nor the
    // alignment of the span matters.
    uint32_t value = uint32_t{_bytes[_pos]} | (uint32_t{_bytes[_pos + 1]} << 8) |
                     (uint32_t{_bytes[_pos + 2]} << 16) | (uint32_t{_bytes[_pos + 3]} << 24);
    _pos += 4;
    return static_cast<int32_t>(value);
}

uint64_t NrbfReader::ReadUInt64() {
    Need(8);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | _bytes[_pos + static_cast<size_t>(i)];
    _pos += 8;
    return value;
}

// Counts are signed on the wire. Rejecting negatives here lets callers cast the result to size_t
// without it turning into a huge number.
int32_t NrbfReader::ReadCount(const char* what) {
    size_t offset = _pos;
    int32_t count = ReadInt32();
    if (count < 0)
        FailAt(offset, std::string("negative ") + what);
    return count;
}

std::string NrbfReader::ReadString() {
    size_t offset = _pos;
    uint32_t length = 0;
    // The length comes as groups of seven bits, lowest first, with the high bit of a byte meaning
    // that another follows. The bytes AC 02 give 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        if (shift == 35)
            FailAt(offset, "string length prefix too long");
        uint8_t byte = ReadByte();
        length |= static_cast<uint32_t>(byte & 0x7F) << shift;
        // The fifth byte supplies bits 28 to 30 only; a higher bit would push the length past the
        // 31 bits of a positive Int32.
        if (shift == 28 && (byte & 0xF8) != 0)
            FailAt(offset, "string length out of range");
        if ((byte & 0x80) == 0)
            break;
    }
    // Compared with the remaining input before the string is created, so a false length can't
    // cause a large allocation.
    if (length > Remaining())
        FailAt(offset, "string length " + std::to_string(length) + " exceeds the stream");
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    // Checked at the source because the JSON library throws its own exception when it has to
    // serialize a string that isn't valid UTF-8.
    if (!Utf8::IsValid(text))
        FailAt(offset, "string is not valid UTF-8");
    _pos += length;
    return text;
}

PrimitiveType NrbfReader::ReadPrimitiveType() {
    size_t offset = _pos;
    uint8_t code = ReadByte();
    if (!IsValidPrimitive(code))
        FailAt(offset, "invalid primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
}

// Fewest bytes one value can take. ReadElements divides by it, so it must never be zero. The
// default covers the one-byte types and also Char and Decimal, whose shortest forms, an ASCII
// character and a length prefix, start at one byte.
size_t NrbfReader::MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

Json NrbfReader::ReadPrimitive(PrimitiveType type) {
    size_t offset = _pos;
    switch (type) {
        case PrimitiveType::Boolean: {
            uint8_t value = ReadByte();
            if (value > 1)
                FailAt(offset, "boolean value " + std::to_string(value));
            return Json(value == 1);
        }
        case PrimitiveType::Byte:
            return Json(ReadByte());
        case PrimitiveType::SByte:
            return Json(static_cast<int8_t>(ReadByte()));
        case PrimitiveType::Char: {
            Need(1);
            uint8_t lead = _bytes[_pos];
            // The lead byte only suggests a length; anything not recognised as one to three bytes
            // is tried as four. Utf8::SequenceLength has to agree before the bytes are accepted.
            size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            Need(length);
            std::string_view text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
            if (Utf8::SequenceLength(text) != length)
                FailAt(offset, "char is not valid UTF-8");
            _pos += length;
            return Json(std::string(text));
        }
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: {
            Need(2);
            // Both types share the bit pattern and differ only in the final cast: FF FF is 65535
            // as UInt16 and -1 as Int16.
            uint16_t value = static_cast<uint16_t>(_bytes[_pos] | (_bytes[_pos + 1] << 8));
            _pos += 2;
            if (type == PrimitiveType::Int16)
                return Json(static_cast<int16_t>(value));
            return Json(value);
        }
        case PrimitiveType::Int32:
            return Json(ReadInt32());
        case PrimitiveType::UInt32:
            return Json(static_cast<uint32_t>(ReadInt32()));
        case PrimitiveType::Int64:
            return SignedJson(static_cast<int64_t>(ReadUInt64()));
        case PrimitiveType::UInt64:
            return UnsignedJson(ReadUInt64());
        case PrimitiveType::TimeSpan:
            return SignedJson(static_cast<int64_t>(ReadUInt64()));
        case PrimitiveType::Single: {
            uint32_t bits = static_cast<uint32_t>(ReadInt32());
            float value;
            std::memcpy(&value, &bits, sizeof value);
            // The float widens to a double without loss, so a Single of 0.1 appears as about
            // 0.10000000149 and not as 0.1.
            return FloatingJson(value);
        }
        case PrimitiveType::Double: {
            uint64_t bits = ReadUInt64();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return FloatingJson(value);
        }
        case PrimitiveType::DateTime: {
            Json out;
            if (!DateTimeJson(ReadUInt64(), out))
                FailAt(offset, "date out of range");
            return out;
        }
        case PrimitiveType::Decimal: {
            Json out;
            if (!DecimalJson(ReadString(), out))
                FailAt(offset, "malformed decimal");
            return out;
        }
        default:
            FailAt(offset, "invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
}

void NrbfReader::ReadLibrary() {
    size_t offset = _pos;
    int32_t id = ReadInt32();
    // The name is read only to move past it. Later checks need just the id, to confirm that
    // classes refer to a library the stream defines.
    ReadString();
    if (!_libraries.emplace(id, true).second)
        FailAt(offset, "library id " + std::to_string(id) + " defined twice");
}

// Returns an index because nested records append to _nodes and may move its storage; a reference
// to a Node kept across ReadValue would dangle. Ids are shared by classes, arrays and strings, so
// a repeat among any of them fails.
size_t NrbfReader::AddNode(int32_t id, Node::Kind kind, size_t offset) {
    if (!_nodeById.emplace(id, _nodes.size()).second) {
        FailAt(offset, "object id " + std::to_string(id) + " defined twice");
    }
    Node& node = _nodes.emplace_back();
    node.kind = kind;
    node.id = id;
    return _nodes.size() - 1;
}

NrbfReader::Value NrbfReader::ReadValue(int depth) {
    if (depth > kMaxDepth)
        FailAt(_pos, "records nested deeper than " + std::to_string(kMaxDepth));
    // A library record isn't a value but may stand in front of one, so the loop consumes such
    // records until a real value arrives. An object written in place goes into the table and comes
    // back as a Ref, which makes it look the same as a MemberReference to the callers.
    for (;;) {
        size_t offset = _pos;
        uint8_t code = ReadByte();
        auto type = static_cast<RecordType>(code);
        Value value;
        switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                value.kind = Value::Kind::Ref;
                value.id = ReadClass(type, depth);
                return value;
            case RecordType::BinaryObjectString:
                value.kind = Value::Kind::Ref;
                value.id = ReadObjectString();
                return value;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                value.kind = Value::Kind::Ref;
                value.id = ReadArray(type, depth);
                return value;
            case RecordType::MemberPrimitiveTyped:
                value.plain = ReadPrimitive(ReadPrimitiveType());
                return value;
            case RecordType::MemberReference:
                value.kind = Value::Kind::Ref;
                value.id = ReadInt32();
                // The target may be defined further on, so nothing is looked up yet. Read checks
                // the noted ids after the last record, using the offset for the message.
                _referenceUses.emplace_back(value.id, offset);
                return value;
            case RecordType::ObjectNull:
                value.kind = Value::Kind::Nulls;
                value.count = 1;
                return value;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                int32_t count = type == RecordType::ObjectNullMultiple256 ? ReadByte() : ReadInt32();
                // A run must cover at least one slot. BuildDimension loads the count and
                // decrements it at once, so zero would wrap around to a huge run.
                if (count <= 0)
                    FailAt(offset, "null run of " + std::to_string(count));
                value.kind = Value::Kind::Nulls;
                value.count = static_cast<uint32_t>(count);
                return value;
            }
            default:
                FailAt(offset, "unexpected record type " + Hex(code));
        }
    }
}

int32_t NrbfReader::ReadClass(RecordType type, int depth) {
    // The caller has already consumed the record type byte, so the record starts one byte back.
    size_t offset = _pos - 1;
    int32_t id = ReadInt32();
    size_t classIndex = 0;
    // This form carries no description of its own and borrows that of an earlier class object,
    // named by object id. Since objects are registered before their members are read, a member may
    // borrow from the object that encloses it.
    if (type == RecordType::ClassWithId) {
        size_t metadataOffset = _pos;
        int32_t metadataId = ReadInt32();
        auto found = _classByObjectId.find(metadataId);
        if (found == _classByObjectId.end()) {
            FailAt(metadataOffset, "class metadata id " + std::to_string(metadataId) + " not defined before");
        }
        classIndex = found->second;
    } else {
        ClassInfo info;
        size_t nameOffset = _pos;
        info.name = ReadString();
        int32_t count = ReadCount("member count");
        // Every member costs at least one byte of name prefix.
        if (static_cast<size_t>(count) > Remaining())
            FailAt(nameOffset, "member count exceeds the stream");
        info.memberNames.reserve(static_cast<size_t>(count));
        std::unordered_set<std::string> seen;
        for (int32_t i = 0; i < count; ++i) {
            size_t memberOffset = _pos;
            std::string name = ReadString();
            // BuildNode appends members without looking for duplicates and writes "$class" itself,
            // so both clashes have to be refused here.
            if (name == "$class" || !seen.insert(name).second) {
                FailAt(memberOffset, "member name \"" + name + "\" repeated or reserved");
            }
            info.memberNames.push_back(std::move(name));
        }
        bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            // Each member has a one-byte type code, so this check also keeps the resize within the
            // size of the input.
            Need(static_cast<size_t>(count));
            info.memberTypes.resize(static_cast<size_t>(count));
            for (auto& memberType : info.memberTypes) {
                uint8_t code = ReadByte();
                if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
                    FailAt(_pos - 1, "invalid member type " + std::to_string(code));
                }
                memberType.binary = static_cast<BinaryType>(code);
            }
            // The codes for all members come first, followed by the extra data of those that need
            // some, in member order. The two loops can't be merged without reading the wrong
            // bytes.
            for (auto& memberType : info.memberTypes) {
                switch (memberType.binary) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        memberType.primitive = ReadPrimitiveType();
                        break;
                    case BinaryType::SystemClass:
                        ReadString();
                        break;
                    case BinaryType::Class:
                        ReadString();
                        _libraryUses.emplace_back(ReadInt32(), _pos - 4);
                        break;
                    default:
                        break;
                }
            }
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            _libraryUses.emplace_back(ReadInt32(), _pos - 4);
        }
        // Every expanded object repeats its class and member names, so their cost is worked out
        // once here and charged per copy by BuildNode. Names of 40 bytes in total cost 1 + 40 / 16
        // = 3.
        size_t nameBytes = info.name.size();
        for (const std::string& name : info.memberNames)
            nameBytes += name.size();
        info.cost = TextCost(nameBytes);
        // Running totals with one extra slot let a null run be checked with one subtraction. For
        // the member types String, Primitive, String they are 0, 0, 1, 1. Without member types
        // they stay zero.
        info.primitivesBefore.assign(static_cast<size_t>(count) + 1, 0);
        for (size_t i = 0; i < info.memberTypes.size(); ++i) {
            bool primitive = info.memberTypes[i].binary == BinaryType::Primitive;
            info.primitivesBefore[i + 1] = info.primitivesBefore[i] + (primitive ? 1 : 0);
        }
        classIndex = _classes.size();
        _classes.push_back(std::move(info));
    }
    // Registered before the members are read, so the id is taken and the class can be borrowed
    // while nested records are parsed.
    size_t nodeIndex = AddNode(id, Node::Kind::Class, offset);
    _nodes[nodeIndex].classIndex = classIndex;
    _classByObjectId[id] = classIndex;

    // _classes may grow while nested records are read, so the member description is re-fetched.
    size_t memberCount = _classes[classIndex].memberNames.size();
    std::vector<Value> values;
    // Each stored value consumes at least one byte, so the remaining input caps the reservation
    // even when a borrowed description has far more members than this record could hold.
    values.reserve(std::min(memberCount, Remaining()));
    for (size_t i = 0; i < memberCount;) {
        const ClassInfo& info = _classes[classIndex];
        // Members declared primitive are stored bare, with no record type byte in front. The rest,
        // and all members of a class sent without types, go through ReadValue.
        if (!info.memberTypes.empty() && info.memberTypes[i].binary == BinaryType::Primitive) {
            Value value;
            value.plain = ReadPrimitive(info.memberTypes[i].primitive);
            values.push_back(std::move(value));
            ++i;
            continue;
        }
        size_t valueOffset = _pos;
        Value value = ReadValue(depth + 1);
        size_t covered = value.kind == Value::Kind::Nulls ? value.count : 1;
        if (covered > memberCount - i)
            FailAt(valueOffset, "null run longer than the remaining members");
        const ClassInfo& after = _classes[classIndex];
        // A primitive member has no null form, so a run must not reach across one. With totals 0,
        // 0, 1, 1 a run of two from member 0 compares 1 with 0 and fails, while a run of one
        // passes.
        if (!after.memberTypes.empty() && after.primitivesBefore[i + covered] != after.primitivesBefore[i]) {
            FailAt(valueOffset, "null run covers a primitive member");
        }
        i += covered;
        values.push_back(std::move(value));
    }
    // Stored through the index, since reading the members may have moved _nodes. Together the
    // values cover exactly memberCount members, which BuildNode relies on when it pairs them with
    // names.
    _nodes[nodeIndex].values = std::move(values);
    return id;
}

int32_t NrbfReader::ReadObjectString() {
    size_t offset = _pos - 1;
    int32_t id = ReadInt32();
    Value value;
    // A string node holds exactly one plain value; BuildNode takes it with front() and doesn't
    // check for an empty list.
    value.plain = Json(ReadString());
    size_t nodeIndex = AddNode(id, Node::Kind::String, offset);
    _nodes[nodeIndex].values.push_back(std::move(value));
    return id;
}

// Fills values for exactly total elements. Primitive elements lie back to back without record
// bytes; with PrimitiveType::None each element is a record, and one null record may stand for many
// elements.
void NrbfReader::ReadElements(std::vector<Value>& values, uint64_t total, PrimitiveType primitive,
                              int depth) {
    if (primitive != PrimitiveType::None) {
        // Dividing the remaining bytes avoids the overflow a multiplication could bring. With 100
        // bytes left, at most 25 Int32 elements are accepted, so the reservation stays in
        // proportion to the input.
        if (total > Remaining() / MinimumSize(primitive))
            FailAt(_pos, "array longer than the stream");
        values.reserve(static_cast<size_t>(total));
        for (uint64_t i = 0; i < total; ++i) {
            Value value;
            value.plain = ReadPrimitive(primitive);
            values.push_back(std::move(value));
        }
        return;
    }
    // Here total may rightly exceed the bytes left, because null runs are compact. Only the
    // reservation is capped, not the element count.
    values.reserve(static_cast<size_t>(std::min<uint64_t>(total, Remaining())));
    for (uint64_t filled = 0; filled < total;) {
        size_t valueOffset = _pos;
        Value value = ReadValue(depth + 1);
        uint64_t covered = value.kind == Value::Kind::Nulls ? value.count : 1;
        if (covered > total - filled)
            FailAt(valueOffset, "null run longer than the remaining elements");
        filled += covered;
        values.push_back(std::move(value));
    }
}

int32_t NrbfReader::ReadArray(RecordType type, int depth) {
    size_t offset = _pos - 1;
    int32_t id = ReadInt32();
    std::vector<int32_t> lengths;
    PrimitiveType primitive = PrimitiveType::None;
    if (type == RecordType::BinaryArray) {
        size_t kindOffset = _pos;
        uint8_t kind = ReadByte();
        if (kind > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            FailAt(kindOffset, "invalid array kind " + std::to_string(kind));
        }
        auto arrayType = static_cast<BinaryArrayType>(kind);
        size_t rankOffset = _pos;
        int32_t rank = ReadInt32();
        bool rectangular =
            arrayType == BinaryArrayType::Rectangular || arrayType == BinaryArrayType::RectangularOffset;
        // Only the rectangular kinds may have more than one dimension; a jagged array is a single
        // dimension whose elements are arrays.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            FailAt(rankOffset, "invalid array rank " + std::to_string(rank));
        }
        for (int32_t i = 0; i < rank; ++i)
            lengths.push_back(ReadCount("array length"));
        // The kinds with lower bounds are the last in the enumeration. The bounds are consumed but
        // not kept, so the JSON array starts at index 0 whatever the stream says.
        if (arrayType >= BinaryArrayType::SingleOffset) {
            for (int32_t i = 0; i < rank; ++i)
                ReadInt32();
        }
        size_t elementOffset = _pos;
        uint8_t code = ReadByte();
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            FailAt(elementOffset, "invalid element type " + std::to_string(code));
        }
        // Only Primitive sets the element type that ReadElements acts on. The other cases read
        // their extra data to stay in step with the stream and leave None, so their elements are
        // parsed as records.
        switch (static_cast<BinaryType>(code)) {
            case BinaryType::Primitive:
                primitive = ReadPrimitiveType();
                break;
            case BinaryType::PrimitiveArray:
                ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                ReadString();
                break;
            case BinaryType::Class:
                ReadString();
                _libraryUses.emplace_back(ReadInt32(), _pos - 4);
                break;
            default:
                break;
        }
    } else {
        lengths.push_back(ReadCount("array length"));
        if (type == RecordType::ArraySinglePrimitive)
            primitive = ReadPrimitiveType();
    }
    uint64_t total = 1;
    for (int32_t length : lengths) {
        // The product is at most INT32_MAX before each step and so is the next length, so the
        // 64-bit multiplication can't overflow. 65536 by 65536 gives 2^32 and is refused; a zero
        // length gives an empty array.
        total *= static_cast<uint64_t>(length);
        if (total > static_cast<uint64_t>(INT32_MAX))
            FailAt(offset, "array has too many elements");
    }
    size_t nodeIndex = AddNode(id, Node::Kind::Array, offset);
    _nodes[nodeIndex].lengths = std::move(lengths);
    std::vector<Value> values;
    ReadElements(values, total, primitive, depth);
    _nodes[nodeIndex].values = std::move(values);
    return id;
}

// Comparing before subtracting keeps the unsigned budget from wrapping. Callers pay before they
// build, so an oversized graph stops before the next copy is made.
void NrbfReader::Spend(uint64_t values) {
    if (values > _budget)
        Fail("the object graph expands to too many values for a stream of this size");
    _budget -= values;
}

// Expands one stored value. Plain values are copied, not moved, because the object that holds them
// may be reached again through another reference.
Json NrbfReader::Build(const Value& value, int depth) {
    switch (value.kind) {
        case Value::Kind::Plain:
            // Decimals and dates are text; a decimal's digits may run as long as the stream.
            Spend(value.plain.is_string() ? TextCost(value.plain.get_ref<const std::string&>().size()) : 1);
            return value.plain;
        case Value::Kind::Nulls:
            Spend(1);
            return Json(nullptr);
        case Value::Kind::Ref:
            return BuildNode(value.id, depth);
    }
    return Json(nullptr);
}

// Builds one dimension and recurses for the next. cursor and runLeft are shared by all rows, since
// a null run may cross a row boundary: in a 2 by 3 array, the values 1, a run of four nulls, 2
// give [[1,null,null],[null,null,2]].
Json NrbfReader::BuildDimension(const Node& node, size_t dimension, size_t& cursor, uint32_t& runLeft,
                                int depth) {
    // Paid for every row, empty or not. Lengths of 1000000 and 0 hold no elements and pass the
    // size check in ReadArray, yet would create a million empty arrays.
    Spend(1);
    Json array = Json::array();
    int32_t length = node.lengths[dimension];
    for (int32_t i = 0; i < length; ++i) {
        if (dimension + 1 < node.lengths.size()) {
            array.push_back(BuildDimension(node, dimension + 1, cursor, runLeft, depth + 1));
            continue;
        }
        const Value& value = node.values[cursor];
        if (value.kind == Value::Kind::Nulls) {
            Spend(1);
            array.push_back(nullptr);
            // Zero means that no run is in progress, so the count is loaded at the first null of a
            // run. The cursor moves on only when the last null of the run has been written.
            if (runLeft == 0)
                runLeft = value.count;
            if (--runLeft == 0)
                ++cursor;
            continue;
        }
        array.push_back(Build(value, depth + 1));
        ++cursor;
    }
    return array;
}

Json NrbfReader::BuildNode(int32_t id, int depth) {
    if (depth > kMaxDepth)
        Fail("object graph nested deeper than " + std::to_string(kMaxDepth) + " levels");
    auto found = _nodeById.find(id);
    if (found == _nodeById.end())
        Fail("reference to undefined object id " + std::to_string(id));
    size_t index = found->second;
    // The flag marks objects on the current path only. It is cleared when the expansion ends, so
    // an object shared by two siblings is written out in full twice, and only a true cycle yields
    // "$ref".
    if (_nodes[index].visiting) {
        Spend(1);
        return Json{{"$ref", id}};
    }
    _nodes[index].visiting = true;
    // The reference stays valid through the recursion because _nodes no longer grows once parsing
    // is over.
    const Node& node = _nodes[index];
    Json result;
    switch (node.kind) {
        case Node::Kind::String:
            Spend(TextCost(node.values.front().plain.get_ref<const std::string&>().size()));
            result = node.values.front().plain;
            break;
        case Node::Kind::Array: {
            size_t cursor = 0;
            uint32_t runLeft = 0;
            result = BuildDimension(node, 0, cursor, runLeft, depth);
            break;
        }
        case Node::Kind::Class: {
            const ClassInfo& info = _classes[node.classIndex];
            Spend(info.cost);
            result = Json::object();
            // Member names are unique and never "$class" (checked when the class was read), so
            // members are appended as they are: the ordered object's own insertion searches
            // every key first, which made a class of many members quadratic to expand.
            auto& members = static_cast<Json::object_t::Container&>(result.get_ref<Json::object_t&>());
            members.reserve(1 + info.memberNames.size());
            members.emplace_back("$class", info.name);
            size_t member = 0;
            for (const Value& value : node.values) {
                if (value.kind == Value::Kind::Nulls) {
                    // Pays for the whole run before the names are copied; a run takes few bytes in
                    // the stream but adds one member for each null.
                    Spend(value.count);
                    for (uint32_t k = 0; k < value.count; ++k)
                        members.emplace_back(info.memberNames[member++], nullptr);
                    continue;
                }
                Json built = Build(value, depth + 1);
                members.emplace_back(info.memberNames[member++], std::move(built));
            }
            break;
        }
    }
    _nodes[index].visiting = false;
    return result;
}

// Good for one call per reader, as the position, tables and budget aren't reset. After a
// successful read, a second call finds no bytes left and fails.
Json NrbfReader::Read() {
    if (_bytes.empty())
        Fail("empty stream");
    if (ReadByte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
        FailAt(0, "stream does not start with a serialization header");
    }
    int32_t rootId = ReadInt32();
    ReadInt32();  // header id: unused by object graphs
    int32_t major = ReadInt32();
    int32_t minor = ReadInt32();
    if (major != 1 || minor != 0) {
        // The version follows one record byte and two 4-byte ids, which puts it at offset 9.
        FailAt(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    // Only libraries and complete objects may stand at the top level. Nulls, references and typed
    // primitives have meaning only inside an object, so they end in the default case.
    for (;;) {
        size_t offset = _pos;
        uint8_t code = ReadByte();
        auto type = static_cast<RecordType>(code);
        if (type == RecordType::MessageEnd)
            break;
        switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                ReadClass(type, 0);
                break;
            case RecordType::BinaryObjectString:
                ReadObjectString();
                break;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                ReadArray(type, 0);
                break;
            default:
                FailAt(offset, "unexpected record type " + Hex(code) + " between objects");
        }
    }
    if (_pos != _bytes.size())
        FailAt(_pos, "data after the message end");
    // Done after the last record because a definition may follow its use. Both loops cover
    // everything parsed, so a bad id in an object the root never reaches still fails the stream,
    // and the message carries the offset of the use.
    for (auto [library, offset] : _libraryUses) {
        if (!_libraries.contains(library))
            FailAt(offset, "library id " + std::to_string(library) + " not defined");
    }
    for (auto [id, offset] : _referenceUses) {
        if (!_nodeById.contains(id))
            FailAt(offset, "reference to undefined object id " + std::to_string(id));
    }
    // Checked here so that the message names the root, where BuildNode would only report an
    // undefined reference.
    if (!_nodeById.contains(rootId))
        Fail("root object id " + std::to_string(rootId) + " not defined");
    return BuildNode(rootId, 0);
}

}  // namespace Pelotrix::Nrbf
