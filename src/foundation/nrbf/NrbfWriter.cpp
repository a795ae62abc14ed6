/*
 * Turns a JSON graph into a binary object stream. Write puts out the header, queues the root and
 * drains the queue until no object is left. Each object or array goes out as one record whose
 * members are written by WriteValue: primitives, strings and enumerations go inline, while other
 * objects and arrays become a reference and join the queue. Member types come from a few fixed
 * class layouts or are inferred from the JSON values. The steps share the output buffer, the
 * queue, the id sequence, the library id and the table of layouts already described. Input that
 * has no stream form throws EncodeError.
 */
#include "foundation/nrbf/NrbfWriter.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/nrbf/EncodeError.h"
#include "foundation/nrbf/Nrbf.h"
#include "foundation/nrbf/NrbfReader.h"
#include "foundation/nrbf/Utf8.h"

namespace Pelotrix::Nrbf {

namespace {

using Json = nlohmann::ordered_json;

// The trailing dot matters: a name such as "Systematic.Thing" must not pass for a system type.
constexpr std::string_view kSystemPrefix = "System.";
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// Decides between the two class forms of the stream. A system class is written by name alone,
// while any other class also carries a library id, so EnsureLibrary must have run before such a
// record.
bool IsSystemName(std::string_view name) {
    return name.starts_with(kSystemPrefix);
}

struct BoxedType {
    std::string_view name;
    PrimitiveType primitive;
};

// Serves two purposes: it recognises wrapper objects holding a single "m_value", and it maps the
// type argument of a list to a primitive element type. A name not listed here is treated as an
// ordinary class.
constexpr BoxedType kBoxedTypes[] = {
    {"System.Boolean", PrimitiveType::Boolean}, {"System.Byte", PrimitiveType::Byte},
    {"System.SByte", PrimitiveType::SByte},     {"System.Char", PrimitiveType::Char},
    {"System.Int16", PrimitiveType::Int16},     {"System.UInt16", PrimitiveType::UInt16},
    {"System.Int32", PrimitiveType::Int32},     {"System.UInt32", PrimitiveType::UInt32},
    {"System.Int64", PrimitiveType::Int64},     {"System.UInt64", PrimitiveType::UInt64},
    {"System.Single", PrimitiveType::Single},   {"System.Double", PrimitiveType::Double},
};

std::optional<PrimitiveType> BoxedPrimitive(std::string_view name) {
    for (const auto& boxed : kBoxedTypes) {
        if (boxed.name == name)
            return boxed.primitive;
    }
    return std::nullopt;
}

[[noreturn]] void Fail(std::string_view where, const std::string& what) {
    throw EncodeError("cannot encode " + std::string(where) + ": " + what);
}

// Returns a reference into the graph rather than a copy, so it stays valid only while that JSON
// object does. The "$ref" test comes first, which means an object with that key is refused even
// when it has a "$class" too. The where text only labels the error message.
const std::string& ClassName(const Json& object, std::string_view where) {
    if (object.contains("$ref"))
        Fail(where, "back-references ({\"$ref\":ID}) have no stream form");
    auto found = object.find("$class");
    if (found == object.end() || !found->is_string())
        Fail(where, "an object needs a \"$class\" string");
    const std::string& name = found->get_ref<const std::string&>();
    if (name.empty())
        Fail(where, "empty \"$class\"");
    return name;
}

// Recognises the two-key shape {"$class":NAME, "value__":INTEGER} under a non-system name.
// WriteValue puts such objects in place instead of queueing them, so a third key or a non-integer
// value turns the object into an ordinary referenced one.
bool IsEnumeration(const Json& value) {
    if (!value.is_object() || value.size() != 2)
        return false;
    auto name = value.find("$class");
    auto member = value.find("value__");
    return name != value.end() && name->is_string() && !IsSystemName(name->get_ref<const std::string&>()) &&
           member != value.end() && member->is_number_integer();
}

// Picks the narrowest of Int32, Int64 and UInt64 that holds the value: 2147483647 gives Int32,
// 2147483648 gives Int64 and 9223372036854775808 gives UInt64. The library keeps signed and
// unsigned integers apart, so both forms are tested; a non-negative number gets the same answer
// from either.
PrimitiveType IntegerType(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return PrimitiveType::Int32;
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return PrimitiveType::Int64;
        return PrimitiveType::UInt64;
    }
    int64_t number = value.get<int64_t>();
    if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
        return PrimitiveType::Int32;
    }
    return PrimitiveType::Int64;
}

// Expects a boolean or a number, which its callers check beforehand; anything else would fall
// through to Double.
PrimitiveType InferPrimitive(const Json& value) {
    if (value.is_boolean())
        return PrimitiveType::Boolean;
    if (value.is_number_integer())
        return IntegerType(value);
    return PrimitiveType::Double;
}

bool IsFloatingText(const Json& value) {
    return value == "NaN" || value == "Infinity" || value == "-Infinity";
}

// Whether a wrapper's value reads back as itself when written with the wrapper's primitive.
// A value that does not (an Int32 member under "System.Single", say) was stored with a type
// of its own, and is written with that type so the graph survives a round trip.
bool FitsPrimitive(const Json& value, PrimitiveType type) {
    // An unsigned value is compared only with the upper bound. A signed one is cast to unsigned
    // only after it is known not to be negative, because -1 would otherwise turn into the largest
    // 64-bit number.
    auto integerWithin = [&](int64_t low, uint64_t high) {
        if (!value.is_number_integer())
            return false;
        if (value.is_number_unsigned())
            return value.get<uint64_t>() <= high;
        int64_t number = value.get<int64_t>();
        return number >= low && (number < 0 || static_cast<uint64_t>(number) <= high);
    };
    switch (type) {
        case PrimitiveType::Boolean:
            return value.is_boolean();
        case PrimitiveType::Byte:
            return integerWithin(0, 0xFF);
        case PrimitiveType::SByte:
            return integerWithin(-128, 127);
        case PrimitiveType::Int16:
            return integerWithin(-32768, 32767);
        case PrimitiveType::UInt16:
            return integerWithin(0, 0xFFFF);
        case PrimitiveType::Int32:
            return integerWithin(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        case PrimitiveType::UInt32:
            return integerWithin(0, 0xFFFFFFFFu);
        case PrimitiveType::Int64:
            return integerWithin(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        case PrimitiveType::UInt64:
            return integerWithin(0, std::numeric_limits<uint64_t>::max());
        case PrimitiveType::Single: {
            if (IsFloatingText(value))
                return true;
            if (!value.is_number_float())
                return false;
            double number = value.get<double>();
            // The number must survive narrowing to float and widening back. 0.5 does, but 0.1 does
            // not, since the nearest float is a different double; KnownMembers then declines the
            // wrapper and the member is inferred as Double.
            return !std::isfinite(number) || static_cast<double>(static_cast<float>(number)) == number;
        }
        case PrimitiveType::Double:
            // An integer does not fit here, although Primitive could write it as a Double: 5 under
            // "System.Double" is left to inference and goes out as Int32.
            return value.is_number_float() || IsFloatingText(value);
        case PrimitiveType::Char: {
            if (!value.is_string())
                return false;
            const auto& text = value.get_ref<const std::string&>();
            size_t length = Utf8::SequenceLength(text);
            // One sequence must span the whole text, which rules out empty and longer strings.
            // Four-byte sequences are refused because they need two UTF-16 units and a Char holds
            // one.
            return length != 0 && length == text.size() && length != 4;
        }
        default:
            return false;
    }
}

// The extra one in the size accounts for "$class". With equal counts and every name present there
// can be no further key, so a fixed layout never drops a member silently. Key order is not
// compared.
bool SameKeys(const Json& object, std::initializer_list<std::string_view> names) {
    if (object.size() != names.size() + 1)
        return false;
    for (auto name : names) {
        if (!object.contains(name))
            return false;
    }
    return true;
}

// The reader refuses an object, array or string nested deeper than its limit, so the writer
// refuses to write one: a stream it writes always reads back. Values below the limit are
// plain members and are not objects of their own.
void CheckNesting(const Json& value, int depth) {
    if (!value.is_object() && !value.is_array() && !value.is_string())
        return;
    // Tested before descending, so the recursion of this check is itself bounded by the limit. The
    // root counts as depth 0.
    if (depth > NrbfReader::kMaxDepth) {
        throw EncodeError("cannot encode a graph nested deeper than " +
                          std::to_string(NrbfReader::kMaxDepth) + " levels");
    }
    if (value.is_string())
        return;
    for (const auto& child : value)
        CheckNesting(child, depth + 1);
}

}  // namespace

// Little-endian, lowest byte first. The shifts work on the unsigned copy, so -1 gives four 0xFF
// bytes.
void NrbfWriter::Int32(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        _out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Writes the byte count, not the character count, as a prefix of seven bits per byte, low bits
// first, with the high bit set while more follow. A length of 300 becomes 0xAC 0x02: 300 & 0x7F is
// 0x2C, plus the 0x80 flag, and 300 >> 7 leaves 2.
void NrbfWriter::String(const std::string& text) {
    if (!Utf8::IsValid(text))
        throw EncodeError("cannot encode a string that is not valid UTF-8");
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw EncodeError("cannot encode a string longer than 2^31-1 bytes");
    }
    auto length = static_cast<uint32_t>(text.size());
    // The test sits at the end so that an empty string still gets its single zero length byte.
    do {
        uint8_t byte = length & 0x7F;
        length >>= 7;
        Byte(length != 0 ? byte | 0x80 : byte);
    } while (length != 0);
    _out.insert(_out.end(), text.begin(), text.end());
}

// Writes the bare value with no record or type byte in front; the type has been announced by the
// class record, the array record or the caller. A value that does not match the type throws
// instead of being converted, except that integers are accepted for Single and Double.
void NrbfWriter::Primitive(PrimitiveType type, const Json& value, const std::string& where) {
    auto little = [&](uint64_t bits, int size) {
        for (int i = 0; i < size; ++i)
            _out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    };
    // Range checks come before the bytes are cut to size, as little would otherwise drop the high
    // bits without notice. Negative numbers keep their two's complement form: -2 as Int16 is
    // written as FE FF.
    auto integer = [&](int64_t low, uint64_t high, int size) {
        if (!value.is_number_integer())
            Fail(where, "expected an integer");
        if (value.is_number_unsigned()) {
            uint64_t number = value.get<uint64_t>();
            if (number > high)
                Fail(where, "integer out of range");
            little(number, size);
            return;
        }
        int64_t number = value.get<int64_t>();
        if (number < low || (number > 0 && static_cast<uint64_t>(number) > high))
            Fail(where, "integer out of range");
        little(static_cast<uint64_t>(number), size);
    };
    // JSON has no number for the three special values, so they arrive as text. Any other text is
    // an error.
    auto floating = [&]() -> double {
        if (value.is_number())
            return value.get<double>();
        if (value == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (value == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (value == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        Fail(where, "expected a number");
    };
    switch (type) {
        case PrimitiveType::Boolean:
            if (!value.is_boolean())
                Fail(where, "expected a boolean");
            Byte(value.get<bool>() ? 1 : 0);
            return;
        case PrimitiveType::Byte:
            return integer(0, 0xFF, 1);
        case PrimitiveType::SByte:
            return integer(-128, 127, 1);
        case PrimitiveType::Int16:
            return integer(-32768, 32767, 2);
        case PrimitiveType::UInt16:
            return integer(0, 0xFFFF, 2);
        case PrimitiveType::Int32:
            return integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 4);
        case PrimitiveType::UInt32:
            return integer(0, 0xFFFFFFFFu, 4);
        case PrimitiveType::Int64:
            return integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 8);
        case PrimitiveType::UInt64:
            return integer(0, std::numeric_limits<uint64_t>::max(), 8);
        case PrimitiveType::Single: {
            double number = floating();
            // Only finite numbers are held to the float range, so an infinity passes through while
            // 1e300 is refused rather than turned into one. The check must precede the cast, which
            // has no defined result for such a number.
            if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
                Fail(where, "number out of range for Single");
            auto single = static_cast<float>(number);
            uint32_t bits;
            // Copies the bit pattern; a cast to an integer would convert the numeric value
            // instead.
            std::memcpy(&bits, &single, sizeof bits);
            return little(bits, 4);
        }
        case PrimitiveType::Double: {
            double number = floating();
            uint64_t bits;
            std::memcpy(&bits, &number, sizeof bits);
            return little(bits, 8);
        }
        case PrimitiveType::Char: {
            if (!value.is_string())
                Fail(where, "expected a one-character string");
            const auto& text = value.get_ref<const std::string&>();
            size_t length = Utf8::SequenceLength(text);
            if (length == 0 || length != text.size() || length == 4)
                Fail(where, "expected a one-character string");
            _out.insert(_out.end(), text.begin(), text.end());
            return;
        }
        default:
            Fail(where, "primitive type " + std::to_string(static_cast<int>(type)) + " is not written");
    }
}

// Writes the library record once, on first need, and does nothing afterwards. It must be called
// between records, before the first byte of the record that quotes _libraryId, since it appends a
// whole record of its own. All non-system classes share this one library.
void NrbfWriter::EnsureLibrary() {
    if (_libraryId != 0)
        return;
    _libraryId = NextId();
    Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
    Int32(_libraryId);
    String(LibraryDisplayName());
}

// Covers arrays of non-system classes too, because ArrayType gives those the Class binary type
// with a "[]" name.
bool NrbfWriter::NeedsLibrary(const TypeRef& type) const {
    return type.binary == BinaryType::Class;
}

// Derives the declared type of a member that holds an array. Class elements give the element's
// name plus "[]", for example "Pelotrix.DNAMain.Monster[]"; primitives and strings have array
// types of their own, and the rest become an object array.
NrbfWriter::TypeRef NrbfWriter::ArrayType(const ElementType& element) {
    TypeRef type;
    switch (element.binary) {
        case BinaryType::Primitive:
            type.binary = BinaryType::PrimitiveArray;
            type.primitive = element.primitive;
            break;
        case BinaryType::String:
            type.binary = BinaryType::StringArray;
            break;
        case BinaryType::Class:
        case BinaryType::SystemClass:
            type.binary = element.binary;
            type.className = element.className + "[]";
            break;
        default:
            type.binary = BinaryType::ObjectArray;
            break;
    }
    // Kept for two later steps: WriteValue sees from it that a Class type means an array, and
    // WriteArray uses it so the array record agrees with the declared member type.
    type.element = element;
    return type;
}

// Returns the fixed layout of a recognised class, or nullopt to let WriteClass infer the types.
// Fixed types matter where JSON says too little: an empty or null "_items" tells nothing about its
// element type, but the list's name does. Members are written in the order given here, whatever
// the key order in the JSON. The returned members point into the object, which must outlive them.
std::optional<std::vector<NrbfWriter::Member>> NrbfWriter::KnownMembers(const Json& object) const {
    const std::string& name = object["$class"].get_ref<const std::string&>();
    auto member = [&](const char* memberName, TypeRef type) {
        return Member{memberName, std::move(type), &object.at(memberName)};
    };
    // The true marks the type as in place, so a plain integer is accepted for the member and
    // WriteEnumeration wraps it in a record of this class.
    auto enumeration = [](const char* className) {
        return TypeRef{BinaryType::Class, PrimitiveType::None, className, true, std::nullopt};
    };
    if (auto boxed = BoxedPrimitive(name);
        boxed && SameKeys(object, {"m_value"}) && FitsPrimitive(object["m_value"], *boxed)) {
        return std::vector<Member>{member("m_value", TypeRef{BinaryType::Primitive, *boxed})};
    }
    if (name == "Pelotrix.DNAMain.Egg" && SameKeys(object, {"_eggType", "_rare", "_monster"})) {
        return std::vector<Member>{
            member("_eggType", enumeration("Pelotrix.DNAMain.EggType")),
            member("_rare", enumeration("Pelotrix.DNAMain.Rare")),
            member("_monster", TypeRef{BinaryType::Class, PrimitiveType::None, "Pelotrix.DNAMain.Monster"}),
        };
    }
    if (name == "Pelotrix.DNAMain.Monster" && SameKeys(object, {"_type", "_dnaType", "_stars"})) {
        return std::vector<Member>{
            member("_type", enumeration("Pelotrix.MobType")),
            member("_dnaType", enumeration("Pelotrix.DNAType")),
            member("_stars", enumeration("Pelotrix.Stars")),
        };
    }
    std::string_view view = name;
    if (view.starts_with(kListPrefix) && view.ends_with("]]") &&
        SameKeys(object, {"_items", "_size", "_version"})) {
        // The generic argument is "Type, Library..." or a bare type name.
        std::string_view argument = view.substr(kListPrefix.size(), view.size() - kListPrefix.size() - 2);
        // Cuts the argument at its first comma: "System.Int32, Library" gives "System.Int32",
        // hence a primitive Int32 array. Without a comma, find returns npos and substr keeps the
        // whole text.
        std::string_view elementName = argument.substr(0, argument.find(','));
        ElementType element;
        if (auto boxed = BoxedPrimitive(elementName)) {
            element.binary = BinaryType::Primitive;
            element.primitive = *boxed;
        } else if (elementName == "System.String") {
            element.binary = BinaryType::String;
        } else if (elementName == "System.Object") {
            element.binary = BinaryType::Object;
        } else {
            element.binary = IsSystemName(elementName) ? BinaryType::SystemClass : BinaryType::Class;
            element.className = std::string(elementName);
        }
        return std::vector<Member>{
            member("_items", ArrayType(element)),
            member("_size", TypeRef{BinaryType::Primitive, PrimitiveType::Int32}),
            member("_version", TypeRef{BinaryType::Primitive, PrimitiveType::Int32}),
        };
    }
    return std::nullopt;
}

// Chooses the declared type of a member from its value alone. A null offers no evidence and keeps
// the default type, so the same class can end up with different layouts from one instance to the
// next; WriteClassRecord allows for that.
NrbfWriter::TypeRef NrbfWriter::InferType(const Json& value, const std::string& where) const {
    TypeRef type;
    if (value.is_null())
        return type;
    if (value.is_boolean() || value.is_number()) {
        type.binary = BinaryType::Primitive;
        type.primitive = InferPrimitive(value);
    } else if (value.is_string()) {
        type.binary = BinaryType::String;
    } else if (value.is_array()) {
        type = ArrayType(InferElement(value));
    } else if (value.is_object()) {
        const std::string& name = ClassName(value, where);
        type.binary = IsSystemName(name) ? BinaryType::SystemClass : BinaryType::Class;
        type.className = name;
        type.inPlace = IsEnumeration(value);
    } else {
        Fail(where, "binary JSON values have no stream form");
    }
    return type;
}

// Finds the narrowest element type that all non-null elements share. Nulls are skipped but
// remembered, because a primitive array has no way to express them: [1, null] falls back to the
// default element type, while ["a", null] can still be a string array.
NrbfWriter::ElementType NrbfWriter::InferElement(const Json& array) const {
    bool anyNull = false;
    bool allBool = true, allInteger = true, allNumber = true, allString = true, allSameClass = true;
    const std::string* className = nullptr;
    PrimitiveType widest = PrimitiveType::Int32;
    bool anyNegative = false;
    size_t present = 0;
    for (const auto& element : array) {
        if (element.is_null()) {
            anyNull = true;
            continue;
        }
        ++present;
        allBool = allBool && element.is_boolean();
        allInteger = allInteger && element.is_number_integer();
        allNumber = allNumber && element.is_number();
        allString = allString && element.is_string();
        if (element.is_number_integer()) {
            PrimitiveType type = IntegerType(element);
            // Widens in one direction only, from Int32 to Int64 to UInt64; a later Int64 must not
            // replace UInt64. For [1, 5000000000] the result is Int64.
            if (type == PrimitiveType::UInt64 ||
                (type == PrimitiveType::Int64 && widest == PrimitiveType::Int32)) {
                widest = type;
            }
            anyNegative = anyNegative || (element.is_number_integer() && !element.is_number_unsigned() &&
                                          element.get<int64_t>() < 0);
        }
        auto name = element.is_object() ? element.find("$class") : element.end();
        if (!element.is_object() || name == element.end() || !name->is_string()) {
            allSameClass = false;
        } else if (className == nullptr) {
            className = &name->get_ref<const std::string&>();
        } else if (*className != name->get_ref<const std::string&>()) {
            allSameClass = false;
        }
    }
    ElementType element;
    if (present == 0)
        return element;
    // The order of the tests runs from specific to general. className is set whenever allSameClass
    // survives a non-null element, which the early return above ensures, so the dereference is
    // valid.
    if (allString) {
        element.binary = BinaryType::String;
    } else if (allSameClass && !className->empty()) {
        element.binary = IsSystemName(*className) ? BinaryType::SystemClass : BinaryType::Class;
        element.className = *className;
    } else if (!anyNull && allBool) {
        element.binary = BinaryType::Primitive;
        // No integer type covers both a negative number and one above the Int64 maximum, so such a
        // mix fails the next test and is written as Double. Integers mixed with fractions end up
        // there as well.
        element.primitive = PrimitiveType::Boolean;
    } else if (!anyNull && allInteger && !(widest == PrimitiveType::UInt64 && anyNegative)) {
        element.binary = BinaryType::Primitive;
        element.primitive = widest;
    } else if (!anyNull && allNumber) {
        element.binary = BinaryType::Primitive;
        element.primitive = PrimitiveType::Double;
    }
    return element;
}

// Writes the class record and then the member values. The first object of a layout gets the full
// description; later ones get a short record naming the id of that first object.
void NrbfWriter::WriteClassRecord(int32_t id, const std::string& name, const std::vector<Member>& members) {
    bool system = IsSystemName(name);
    bool needsLibrary = !system;
    for (const auto& member : members)
        needsLibrary = needsLibrary || NeedsLibrary(member.type);
    // Has to come before any byte of the class record, which quotes the library id both for itself
    // and for members of non-system types.
    if (needsLibrary)
        EnsureLibrary();

    // The key holds everything the full description would state, so two objects share one only if
    // a reader can apply the first description to the second. A member that is null in one object
    // and an integer in the next yields two keys and two full records. The zero bytes keep
    // neighbouring names from running together.
    std::string layout = name;
    for (const auto& member : members) {
        layout += '\0';
        layout += member.name;
        layout += '\0';
        layout += static_cast<char>(member.type.binary);
        layout += static_cast<char>(member.type.primitive);
        layout += member.type.className;
    }
    auto [first, inserted] = _firstOfLayout.emplace(std::move(layout), id);
    if (!inserted) {
        Byte(static_cast<uint8_t>(RecordType::ClassWithId));
        Int32(id);
        Int32(first->second);
    } else {
        Byte(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                         : RecordType::ClassWithMembersAndTypes));
        Int32(id);
        String(name);
        Int32(static_cast<int32_t>(members.size()));
        for (const auto& member : members)
            String(member.name);
        // Names, type bytes and extra type details form three separate runs over the same members,
        // not one run of triples. All three loops must keep the same member order, as must the
        // values that follow.
        for (const auto& member : members)
            Byte(static_cast<uint8_t>(member.type.binary));
        for (const auto& member : members) {
            switch (member.type.binary) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    Byte(static_cast<uint8_t>(member.type.primitive));
                    break;
                case BinaryType::SystemClass:
                    String(member.type.className);
                    break;
                case BinaryType::Class:
                    String(member.type.className);
                    Int32(_libraryId);
                    break;
                // The remaining types are fully described by their type byte and add nothing here.
                default:
                    break;
            }
        }
        if (!system)
            Int32(_libraryId);
    }
    // The values follow directly with no count or separator, so their number and order must match
    // the description, including one borrowed from an earlier object.
    for (const auto& member : members)
        WriteValue(*member.value, member.type, member.name);
}

void NrbfWriter::WriteClass(int32_t id, const Json& object) {
    const std::string& name = ClassName(object, "object");
    if (auto known = KnownMembers(object))
        return WriteClassRecord(id, name, *known);
    std::vector<Member> members;
    members.reserve(object.size());
    for (const auto& [key, value] : object.items()) {
        if (key == "$class")
            continue;
        // Stores the address of the value inside the graph, so nothing is copied and the graph
        // must stay unchanged until the record is written.
        members.push_back(Member{key, InferType(value, key), &value});
    }
    WriteClassRecord(id, name, members);
}

// Writes a whole class record inline, with "value__" as its only Int32 member. Integers outside
// the signed 32-bit range are refused.
void NrbfWriter::WriteEnumeration(const std::string& className, const Json& value, const std::string& where) {
    if (!value.is_number_integer() || IntegerType(value) != PrimitiveType::Int32) {
        Fail(where, "an enumeration value must be a 32-bit integer");
    }
    std::vector<Member> members{
        Member{"value__", TypeRef{BinaryType::Primitive, PrimitiveType::Int32}, &value}};
    // Values written in place take a negated id, which sets them apart from queued objects, whose
    // ids are positive. The first enumeration of a class still registers its layout, so later ones
    // refer back to that negative id.
    WriteClassRecord(-NextId(), className, members);
}

// Picks the shortest record for a run: 1 null takes the plain record, 200 take the form with a
// one-byte count and 300 the form with a four-byte count. Zero writes nothing, which WriteArray
// relies on between adjacent values.
void NrbfWriter::WriteNulls(size_t count) {
    while (count > 0) {
        if (count == 1) {
            Byte(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (count < 256) {
            Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            Byte(static_cast<uint8_t>(count));
            return;
        }
        size_t run = std::min<size_t>(count, static_cast<size_t>(std::numeric_limits<int32_t>::max()));
        Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
        Int32(static_cast<int32_t>(run));
        count -= run;
    }
}

// Reserves the id now and leaves the body for the main loop, so the reference points forward in
// the stream. This keeps the writing of nested graphs from recursing. Every call takes a fresh id;
// equal objects in the graph are written separately.
void NrbfWriter::WriteReference(const Json& value, std::optional<ElementType> element) {
    int32_t id = NextId();
    Byte(static_cast<uint8_t>(RecordType::MemberReference));
    Int32(id);
    _pending.push_back(Pending{id, &value, std::move(element)});
}

// Repeated text is written in full each time under a new id.
void NrbfWriter::WriteObjectString(const Json& value, const std::string&) {
    Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
    Int32(NextId());
    String(value.get_ref<const std::string&>());
}

// Writes one member or element according to its declared type and throws when the value
// contradicts it. The order of the tests matters: a primitive slot holds raw bytes and has no null
// record, so it is handled before the null test.
void NrbfWriter::WriteValue(const Json& value, const TypeRef& type, const std::string& where) {
    if (type.binary == BinaryType::Primitive)
        return Primitive(type.primitive, value, where);
    if (value.is_null())
        return WriteNulls(1);
    // Class and SystemClass also stand for arrays of such classes, so the presence of an element
    // type has to be checked before the binary type can be read as a plain class.
    bool isArrayType = type.element.has_value() || type.binary == BinaryType::ObjectArray ||
                       type.binary == BinaryType::StringArray || type.binary == BinaryType::PrimitiveArray;
    bool isClassType =
        !isArrayType && (type.binary == BinaryType::Class || type.binary == BinaryType::SystemClass);
    // Handles the bare integer form allowed by the fixed layouts; the form with "$class" and
    // "value__" is an object and is handled below.
    if (type.inPlace && value.is_number_integer())
        return WriteEnumeration(type.className, value, where);
    if (value.is_object()) {
        const std::string& name = ClassName(value, where);
        if (isArrayType || type.binary == BinaryType::String)
            Fail(where, "unexpected object");
        // The match is exact. An object of another class in a typed slot is an error, even if the
        // two classes are related.
        if (isClassType && name != type.className)
            Fail(where, "expected class " + type.className + ", not " + name);
        // Tested whatever the slot, so enumerations inside object arrays or class arrays also go
        // in place.
        if (IsEnumeration(value))
            return WriteEnumeration(name, value["value__"], where);
        if (type.inPlace)
            Fail(where, "expected an enumeration value");
        return WriteReference(value, std::nullopt);
    }
    if (value.is_array()) {
        if (!isArrayType && type.binary != BinaryType::Object)
            Fail(where, "unexpected array");
        // Passes on the declared element type. In an untyped slot there is none, and WriteObject
        // infers it when the array's turn comes.
        return WriteReference(value, type.element);
    }
    if (value.is_string()) {
        if (type.binary != BinaryType::String && type.binary != BinaryType::Object)
            Fail(where, "unexpected string");
        return WriteObjectString(value, where);
    }
    if (value.is_boolean() || value.is_number()) {
        if (type.binary != BinaryType::Object)
            Fail(where, "unexpected number or boolean");
        PrimitiveType primitive = InferPrimitive(value);
        // An untyped slot says nothing about the bytes that follow, so the value carries its own
        // type byte.
        Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
        Byte(static_cast<uint8_t>(primitive));
        return Primitive(primitive, value, where);
    }
    Fail(where, "binary JSON values have no stream form");
}

// The element type decides the record kind. Primitive arrays are a header and raw values; the
// others hold one record per element, with nulls gathered into runs. The length counts the nulls
// too.
void NrbfWriter::WriteArray(int32_t id, const Json& array, ElementType element) {
    static const std::string kWhere = "array element";
    if (array.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        Fail(kWhere, "array too long");
    auto length = static_cast<int32_t>(array.size());
    if (element.binary == BinaryType::Primitive) {
        Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
        Int32(id);
        Int32(length);
        Byte(static_cast<uint8_t>(element.primitive));
        for (const auto& value : array)
            Primitive(element.primitive, value, kWhere);
        return;
    }
    // Must precede the array record, which quotes the library id after the class name.
    if (element.binary == BinaryType::Class)
        EnsureLibrary();
    switch (element.binary) {
        case BinaryType::String:
            Byte(static_cast<uint8_t>(RecordType::ArraySingleString));
            Int32(id);
            Int32(length);
            break;
        case BinaryType::Class:
        case BinaryType::SystemClass:
            Byte(static_cast<uint8_t>(RecordType::BinaryArray));
            Int32(id);
            Byte(static_cast<uint8_t>(BinaryArrayType::Single));
            Int32(1);
            Int32(length);
            Byte(static_cast<uint8_t>(element.binary));
            String(element.className);
            if (element.binary == BinaryType::Class)
                Int32(_libraryId);
            break;
        default:
            Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
            Int32(id);
            Int32(length);
            break;
    }
    // Built without an element type, so WriteValue treats each element as a single object and not
    // as an array.
    TypeRef type{element.binary, PrimitiveType::None, element.className};
    size_t nulls = 0;
    for (const auto& value : array) {
        if (value.is_null()) {
            ++nulls;
            continue;
        }
        // Flushes the run gathered so far before the next value: [null, null, X] gives one record
        // for two nulls and then X. The call after the loop covers nulls at the end.
        WriteNulls(nulls);
        nulls = 0;
        WriteValue(value, type, kWhere);
    }
    WriteNulls(nulls);
}

void NrbfWriter::WriteObject(const Pending& pending) {
    const Json& value = *pending.value;
    if (value.is_object())
        return WriteClass(pending.id, value);
    if (value.is_array())
        return WriteArray(pending.id, value, pending.element ? *pending.element : InferElement(value));
    // Reached only for a root that is itself a string, since WriteValue puts all other strings in
    // place and never queues them.
    if (value.is_string()) {
        Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
        Int32(pending.id);
        String(value.get_ref<const std::string&>());
        return;
    }
    Fail("object", "unexpected value");
}

std::vector<uint8_t> NrbfWriter::Write(const Json& graph) {
    _out.clear();
    if (graph.is_null())
        return {};  // a null reference is stored as an empty stream
    // Declared at this level because the queue keeps a pointer to it until the last object is
    // written.
    Json boxed;
    const Json* root = &graph;
    if (graph.is_boolean() || graph.is_number()) {
        // Indexed by the numeric value of the primitive type, so each name must sit at its
        // enumerator's position. UInt64 is named separately, as the table does not reach that far.
        static constexpr std::string_view kNames[] = {
            "", "System.Boolean", "", "", "", "", "System.Double", "", "System.Int32", "System.Int64"};
        PrimitiveType primitive = InferPrimitive(graph);
        std::string name = primitive == PrimitiveType::UInt64
                               ? "System.UInt64"
                               : std::string(kNames[static_cast<int>(primitive)]);
        // A bare scalar cannot be a root, so it is wrapped as its boxed class: 5 becomes
        // {"$class":"System.Int32","m_value":5}, which KnownMembers then recognises.
        boxed = Json{{"$class", name}, {"m_value", graph}};
        root = &boxed;
    } else if (graph.is_binary() || graph.is_discarded()) {
        Fail("root", "binary JSON values have no stream form");
    }
    // Runs over the whole graph before the header is written, so excessive depth is reported
    // before any output is built.
    CheckNesting(*root, 0);
    Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    // The four numbers are the root id, the header id and the major and minor version, here 1.0.
    Int32(1);
    Int32(-1);
    Int32(1);
    Int32(0);
    // The root must take its id before anything else does, because the header has already named it
    // as 1.
    _pending.push_back(Pending{NextId(), root, std::nullopt});
    while (!_pending.empty()) {
        // Taken out of the queue before it is written, because WriteObject appends to the same
        // queue. Objects therefore appear in the order in which they were first referenced, level
        // by level.
        Pending next = std::move(_pending.front());
        _pending.pop_front();
        WriteObject(next);
    }
    Byte(static_cast<uint8_t>(RecordType::MessageEnd));
    return std::move(_out);
}

}  // namespace Pelotrix::Nrbf
