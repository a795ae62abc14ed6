/*
 * Turns single values, monsters, eggs and monster lists directly into NRBF record streams and
 * back, without building an object graph in between. The writers append records to an Out buffer
 * in one fixed layout, and GameRecords hands out the object ids and the back references to classes
 * already described. The readers walk that same layout with In, skip names, ids and type
 * information, and pick out just the values. They then write the value again and accept it only if
 * the bytes are identical, so std::nullopt means that the stream is not in this exact form. A
 * layout change in a writer therefore needs the matching change in its reader.
 */
#include "foundation/DirectStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/Catalogue.h"
#include "foundation/StreamTraits.h"
#include "foundation/nrbf/Nrbf.h"
#include "foundation/nrbf/NrbfReader.h"
#include "foundation/nrbf/Records.h"

namespace Pelotrix::Utils::DirectStream {

namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

constexpr std::string_view kEggClass = StreamTraits<DNAMain::EggPtr>::className;
constexpr std::string_view kMonsterClass = StreamTraits<DNAMain::MonsterPtr>::className;
constexpr std::string_view kMonsterArrayClass = "Pelotrix.DNAMain.Monster[]";

// The graph writer numbers the root 1 and the game library 2: the library is the first thing
// the root record needs.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

// A canonical list's nulls are taken only while the graph reader's expansion budget surely
// holds them: half its floor for the nulls; a monster costs the reader fewer values than the
// bytes it takes, and the budget grows by kValueBudgetPerByte for each byte.
constexpr uint64_t kMaxListNulls = Nrbf::NrbfReader::kValueBudgetFloor / 2;

// Built on the first call and kept for the life of the program, so later writes reuse one string
// and the view handed to Str stays valid.
const std::string& LibraryName() {
    static const std::string name = Nrbf::LibraryDisplayName();
    return name;
}

class Out {
public:
    // The expected size is only a reservation. A stream that outgrows it still comes out whole, at
    // the cost of a reallocation.
    explicit Out(size_t expected) { bytes.reserve(expected); }

    void U8(uint8_t value) { bytes.push_back(value); }
    void Record(RecordType type) { U8(static_cast<uint8_t>(type)); }
    void Type(BinaryType type) { U8(static_cast<uint8_t>(type)); }
    void Type(PrimitiveType type) { U8(static_cast<uint8_t>(type)); }
    // Low byte first whatever the byte order of the machine: 258 becomes 02 01 00 00, and -1
    // becomes FF FF FF FF. In::I32 puts the bytes together in the same order.
    void I32(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        const uint8_t raw[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    // Length-prefixed (7 bits a byte, low first); every text written here is valid UTF-8.
    void Str(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        // Runs at least once, so an empty text still gets its length byte 0. A length of 200 gives
        // C8 and then 01: the low seven bits are 0x48, the high bit says that more follows, and
        // 200 >> 7 leaves 1.
        do {
            auto byte = static_cast<uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? byte | 0x80 : byte);
        } while (length != 0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    // One record byte and four integers, 17 bytes in all, which is the count SkipHeader steps
    // over. The first integer names the root, so the main record of each stream has to carry
    // kRootId.
    void Header() {
        Record(RecordType::SerializedStreamHeader);
        I32(kRootId);
        I32(-1);
        I32(1);
        I32(0);
    }
    void Library() {
        Record(RecordType::BinaryLibrary);
        I32(kLibraryId);
        Str(LibraryName());
    }
    void End() { Record(RecordType::MessageEnd); }

    // A system class with one primitive member "m_value"; the value follows.
    void BoxedHead(std::string_view className, PrimitiveType primitive) {
        // A system class belongs to no library, so no library id ends this head, unlike the heads
        // built by GameRecords. SkipClassHead makes the same distinction by record type.
        Record(RecordType::SystemClassWithMembersAndTypes);
        I32(kRootId);
        Str(className);
        I32(1);
        Str("m_value");
        Type(BinaryType::Primitive);
        Type(primitive);
    }

    std::vector<uint8_t> bytes;
};

// Numbers objects as the graph writer does (one counter; enumerations take the negated next
// number when written) and writes every record after the first of its class as a pointer back
// to that first one.
class GameRecords {
public:
    // Takes the last id already used, not the next free one. Starting from kLibraryId (2), the
    // first NextId is 3; a list starts from its array's id 3, so its first monster gets 4.
    explicit GameRecords(int32_t counter) : _counter(counter) {}

    int32_t NextId() { return ++_counter; }

    // A game enumeration written in its holder.
    void Enumeration(Out& out, int32_t& firstOfClass, std::string_view className, int32_t value) {
        // The number is taken from the counter shared with the monsters, then negated. A monster
        // written alone as root 1 has enumerations -3, -4 and -5; inside an egg, whose own two
        // take -3 and -4, the monster is 5 and its enumerations are -6, -7 and -8.
        int32_t id = -NextId();
        // Zero can stand for "not written yet" because real ids here are never zero. The caller
        // keeps one such variable per enumeration class; sharing one between two classes would
        // point a value at the wrong class description.
        if (firstOfClass == 0) {
            firstOfClass = id;
            EnumerationHead(out, id, className);
        } else {
            Pointer(out, id, firstOfClass);
        }
        out.I32(value);
    }

    // Writes the id exactly as given. Enumeration passes a negated number, while WriteEnumeration
    // passes kRootId, because there the enumeration is itself the root that the header names. The
    // value is left to the caller and has to follow directly.
    static void EnumerationHead(Out& out, int32_t id, std::string_view className) {
        out.Record(RecordType::ClassWithMembersAndTypes);
        out.I32(id);
        out.Str(className);
        out.I32(1);
        out.Str("value__");
        out.Type(BinaryType::Primitive);
        out.Type(PrimitiveType::Int32);
        out.I32(kLibraryId);
    }

    void Monster(Out& out, int32_t id, const DNAMain::Monster& monster) {
        // Only the first monster of a stream spells out its members; later ones refer to its id.
        // This is why one GameRecords object has to serve all monsters of a stream.
        if (_firstMonster == 0) {
            _firstMonster = id;
            ClassHead(out, id, kMonsterClass,
                      {{"_type", EnumTraits<MobType>::className},
                       {"_dnaType", EnumTraits<DNAType>::className},
                       {"_stars", EnumTraits<Stars>::className}});
        } else {
            Pointer(out, id, _firstMonster);
        }
        // The values follow in the order in which the class head names its members, and
        // In::Monster reads them back by position alone. The two orders have to change together.
        Enumeration(out, _firstType, EnumTraits<MobType>::className, static_cast<int32_t>(monster.Type()));
        Enumeration(out, _firstDna, EnumTraits<DNAType>::className, static_cast<int32_t>(monster.DnaType()));
        Enumeration(out, _firstStars, EnumTraits<Stars>::className, static_cast<int32_t>(monster.Star()));
    }

    // A class of the game library whose members are all classes of the game library.
    struct ClassMember {
        std::string_view name;
        std::string_view className;
    };
    // The order is fixed by the format: all member names, then one type code per member, then the
    // class name and library id for each member, and last the library id of the class itself.
    // Member records are not part of the head and have to follow in the same order as the names.
    static void ClassHead(Out& out, int32_t id, std::string_view className,
                          std::initializer_list<ClassMember> members) {
        out.Record(RecordType::ClassWithMembersAndTypes);
        out.I32(id);
        out.Str(className);
        out.I32(static_cast<int32_t>(members.size()));
        for (const ClassMember& member : members)
            out.Str(member.name);
        for (size_t i = 0; i < members.size(); ++i)
            out.Type(BinaryType::Class);
        for (const ClassMember& member : members) {
            out.Str(member.className);
            out.I32(kLibraryId);
        }
        out.I32(kLibraryId);
    }

private:
    static void Pointer(Out& out, int32_t id, int32_t firstOfClass) {
        out.Record(RecordType::ClassWithId);
        out.I32(id);
        out.I32(firstOfClass);
    }

    int32_t _counter;
    int32_t _firstMonster = 0;
    int32_t _firstType = 0;
    int32_t _firstDna = 0;
    int32_t _firstStars = 0;
};

// Uses the shortest record for the run: nothing for 0, ObjectNull for 1, a one-byte count for 2 to
// 255, and a four-byte count from 256 on. So 5 nulls take two bytes and 300 take five. ReadList
// accepts other splits while parsing, but they then fail the comparison of bytes.
void WriteNulls(Out& out, size_t count) {
    while (count > 0) {
        if (count == 1) {
            out.Record(RecordType::ObjectNull);
            return;
        }
        if (count < 256) {
            out.Record(RecordType::ObjectNullMultiple256);
            out.U8(static_cast<uint8_t>(count));
            return;
        }
        size_t run = std::min<size_t>(count, static_cast<size_t>(std::numeric_limits<int32_t>::max()));
        out.Record(RecordType::ObjectNullMultiple);
        out.I32(static_cast<int32_t>(run));
        count -= run;
    }
}

// Reads a stream laid out as a writer above lays it out, without checking what the comparison
// with the written stream checks anyway: every read is bounded, and a stream that is too short
// or shaped otherwise sets `failed`.
class In {
public:
    explicit In(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    // Once set it stays set, so a reader can run through a whole layout and test it at the end.
    // Values obtained after a failure mean nothing.
    bool failed = false;

    bool AtEnd() const { return _pos == _bytes.size(); }
    size_t Remaining() const { return _bytes.size() - _pos; }

    uint8_t U8() {
        if (!Has(1))
            return 0;
        return _bytes[_pos++];
    }
    int32_t I32() {
        if (!Has(4))
            return 0;
        uint32_t value = uint32_t{_bytes[_pos]} | (uint32_t{_bytes[_pos + 1]} << 8) |
                         (uint32_t{_bytes[_pos + 2]} << 16) | (uint32_t{_bytes[_pos + 3]} << 24);
        _pos += 4;
        return static_cast<int32_t>(value);
    }
    void Skip(size_t count) {
        if (Has(count))
            _pos += count;
    }
    // Consumes the byte even when it does not match. Reading can go on after that, but the result
    // is already ruled out.
    void Expect(RecordType type) {
        if (U8() != static_cast<uint8_t>(type))
            failed = true;
    }
    void SkipString() {
        uint32_t length = 0;
        // At most five length bytes are taken, with shifts 0 to 28; a fifth byte that still has
        // its high bit set is a failure. The length itself needs no check here, since Skip tests
        // it against the bytes left.
        for (int shift = 0; shift < 35; shift += 7) {
            uint8_t byte = U8();
            length |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return Skip(length);
        }
        failed = true;
    }

    void SkipHeader() { Skip(17); }
    void SkipLibrary() {
        Expect(RecordType::BinaryLibrary);
        Skip(4);
        SkipString();
    }
    // A class record in full (with member types) or a pointer back to an earlier one.
    void SkipClassHead() {
        auto type = static_cast<RecordType>(U8());
        // The eight bytes are the object's own id and the id of the first record of its class.
        // Neither is looked up: a wrong reference shows up when the stream is compared with the
        // rewritten one.
        if (type == RecordType::ClassWithId)
            return Skip(8);
        if (type != RecordType::ClassWithMembersAndTypes &&
            type != RecordType::SystemClassWithMembersAndTypes) {
            failed = true;
            return;
        }
        Skip(4);
        SkipString();
        int32_t count = I32();
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be right. Testing for a negative count first keeps the conversion to size_t from turning
        // it into a huge number.
        if (count < 0 || static_cast<size_t>(count) > Remaining()) {
            failed = true;
            return;
        }
        for (int32_t i = 0; i < count && !failed; ++i)
            SkipString();
        if (!Has(static_cast<size_t>(count)))
            return;
        // The type codes of all members stand together, before the extra information of any of
        // them. They are kept as a view while the position moves on, and the loop then steps over
        // what each code calls for.
        std::span<const uint8_t> types = _bytes.subspan(_pos, static_cast<size_t>(count));
        _pos += types.size();
        for (uint8_t code : types) {
            switch (static_cast<BinaryType>(code)) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    Skip(1);
                    break;
                case BinaryType::SystemClass:
                    SkipString();
                    break;
                case BinaryType::Class:
                    SkipString();
                    Skip(4);
                    break;
                // The remaining codes carry no extra information, so there is nothing to step
                // over.
                default:
                    break;
            }
        }
        if (type == RecordType::ClassWithMembersAndTypes)
            Skip(4);
    }
    // A monster record with its three enumeration values.
    DNAMain::MonsterPtr Monster() {
        // Two heads in a row: the monster's own, then that of its first enumeration. The integers
        // are cast without a range check, and a monster is returned even after a failed read, so
        // the caller has to test the failed flag before using it.
        SkipClassHead();
        SkipClassHead();
        auto type = static_cast<MobType>(I32());
        SkipClassHead();
        auto dna = static_cast<DNAType>(I32());
        SkipClassHead();
        auto stars = static_cast<Stars>(I32());
        return std::make_shared<DNAMain::Monster>(type, dna, stars);
    }

private:
    bool Has(size_t count) {
        if (Remaining() >= count)
            return true;
        failed = true;
        // Moving to the end makes later reads fail too, instead of picking up stray bytes after
        // the gap. AtEnd is then true, so it says nothing about success without the failed flag.
        _pos = _bytes.size();
        return false;
    }

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
};

// The value read, when writing it again gives the very bytes read.
template <typename T>
std::optional<T> IfCanonical(std::span<const uint8_t> bytes, const In& in, T value,
                             const std::vector<uint8_t>& written) {
    // The sizes are compared before the contents, because std::equal with three iterators takes
    // the second range to be as long as the first. AtEnd also rules out bytes left over after the
    // end record.
    if (in.failed || !in.AtEnd() || written.size() != bytes.size() ||
        !std::equal(written.begin(), written.end(), bytes.begin())) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// No library record is written, as the boxed value names only a system class. ReadBool accordingly
// goes from the header straight to the class head.
std::vector<uint8_t> Write(bool value) {
    Out out(64);
    out.Header();
    out.BoxedHead(StreamTraits<bool>::className, PrimitiveType::Boolean);
    out.U8(value ? 1 : 0);
    out.End();
    // The buffer is a member of a local object, so a plain return would copy it; the explicit move
    // hands it over.
    return std::move(out.bytes);
}

std::vector<uint8_t> Write(int32_t value) {
    Out out(64);
    out.Header();
    out.BoxedHead(StreamTraits<int32_t>::className, PrimitiveType::Int32);
    out.I32(value);
    out.End();
    return std::move(out.bytes);
}

std::vector<uint8_t> Write(float value) {
    // The graph carries a NaN as the text "NaN", which the graph writer writes as the quiet NaN.
    if (std::isnan(value))
        value = static_cast<float>(std::numeric_limits<double>::quiet_NaN());
    uint32_t bits;
    // Copies the bit pattern rather than converting the number, so fractions and the sign of zero
    // survive: -0.0f is written as 00 00 00 80.
    std::memcpy(&bits, &value, sizeof bits);
    Out out(64);
    out.Header();
    out.BoxedHead(StreamTraits<float>::className, PrimitiveType::Single);
    out.I32(static_cast<int32_t>(bits));
    out.End();
    return std::move(out.bytes);
}

std::vector<uint8_t> WriteEnumeration(std::string_view className, int32_t value) {
    Out out(160);
    out.Header();
    out.Library();
    GameRecords::EnumerationHead(out, kRootId, className);
    out.I32(value);
    out.End();
    return std::move(out.bytes);
}

std::vector<uint8_t> Write(const DNAMain::Monster& monster) {
    Out out(320);
    out.Header();
    out.Library();
    GameRecords records(kLibraryId);
    records.Monster(out, kRootId, monster);
    out.End();
    return std::move(out.bytes);
}

std::vector<uint8_t> Write(const DNAMain::Egg& egg) {
    Out out(640);
    out.Header();
    out.Library();
    GameRecords::ClassHead(out, kRootId, kEggClass,
                           {{"_eggType", EnumTraits<DNAMain::EggType>::className},
                            {"_rare", EnumTraits<DNAMain::Rare>::className},
                            {"_monster", kMonsterClass}});
    GameRecords records(kLibraryId);
    int32_t firstEggType = 0;
    int32_t firstRare = 0;
    records.Enumeration(out, firstEggType, EnumTraits<DNAMain::EggType>::className,
                        static_cast<int32_t>(egg.EggType()));
    records.Enumeration(out, firstRare, EnumTraits<DNAMain::Rare>::className,
                        static_cast<int32_t>(egg.Rare()));
    // The enumerations are written inside the egg, but the monster is a reference followed at once
    // by its record. The id is taken before the monster's enumerations take theirs, and both the
    // reference and the record have to use it. An egg without a monster uses up no id here.
    if (const DNAMain::MonsterPtr& monster = egg.Monster()) {
        int32_t id = records.NextId();
        out.Record(RecordType::MemberReference);
        out.I32(id);
        records.Monster(out, id, *monster);
    } else {
        out.Record(RecordType::ObjectNull);
    }
    out.End();
    return std::move(out.bytes);
}

std::vector<uint8_t> Write(const DNAMain::MonsterList& list) {
    const std::vector<DNAMain::MonsterPtr>& items = list.Items();
    const auto present = static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const auto& m) { return m != nullptr; }));
    // After the first, a monster costs 53 bytes: 5 for its reference, 9 for its class pointer, and
    // 13 for each of three enumerations. The 60 covers that, and the 400 is meant for the parts
    // written once.
    Out out(400 + 60 * present);
    out.Header();
    out.Library();
    // The list record (a system class holding game records), then its backing array, its
    // elements as references to the monsters, and the monsters in element order.
    const int32_t arrayId = kLibraryId + 1;
    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.I32(kRootId);
    out.Str(MonsterListClassName());
    out.I32(3);
    out.Str("_items");
    out.Str("_size");
    out.Str("_version");
    out.Type(BinaryType::Class);
    out.Type(BinaryType::Primitive);
    out.Type(BinaryType::Primitive);
    out.Str(kMonsterArrayClass);
    out.I32(kLibraryId);
    out.Type(PrimitiveType::Int32);
    out.Type(PrimitiveType::Int32);
    out.Record(RecordType::MemberReference);
    out.I32(arrayId);
    out.I32(list.Count());
    out.I32(list.Version());

    out.Record(RecordType::BinaryArray);
    out.I32(arrayId);
    out.U8(static_cast<uint8_t>(Nrbf::BinaryArrayType::Single));
    out.I32(1);
    // The declared length is the capacity, not the count, so the loop below has to supply that
    // many elements, unused places included as nulls.
    out.I32(list.Capacity());
    out.Type(BinaryType::Class);
    out.Str(kMonsterClass);
    out.I32(kLibraryId);
    GameRecords records(arrayId);
    const int32_t firstMonsterId = arrayId + 1;
    size_t nulls = 0;
    // Nulls are held back until a monster or the end is reached, so that neighbours share one
    // record. For A, null, null, B, null the array holds reference 4, a run of two, reference 5
    // and a single null.
    for (const DNAMain::MonsterPtr& monster : items) {
        if (!monster) {
            ++nulls;
            continue;
        }
        WriteNulls(out, nulls);
        nulls = 0;
        out.Record(RecordType::MemberReference);
        out.I32(records.NextId());
    }
    WriteNulls(out, nulls);
    // Numbers the monsters again from the same start, skipping nulls as the first pass did, so
    // each record gets the id its reference announced. Enumeration ids go on from the last
    // reference: with monsters 4 and 5, the first is -6.
    int32_t id = firstMonsterId;
    for (const DNAMain::MonsterPtr& monster : items) {
        if (monster)
            records.Monster(out, id++, *monster);
    }
    out.End();
    return std::move(out.bytes);
}

std::optional<bool> ReadBool(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipClassHead();
    // Any nonzero byte reads as true here, but true is written as 1, so a stream holding 2 fails
    // the comparison and gives std::nullopt.
    bool value = in.U8() != 0;
    in.Expect(RecordType::MessageEnd);
    return IfCanonical(bytes, in, value, Write(value));
}

std::optional<int32_t> ReadInt32(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipClassHead();
    int32_t value = in.I32();
    in.Expect(RecordType::MessageEnd);
    return IfCanonical(bytes, in, value, Write(value));
}

std::optional<float> ReadSingle(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipClassHead();
    auto bits = static_cast<uint32_t>(in.I32());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    in.Expect(RecordType::MessageEnd);
    // Bytes are compared, not floats, so a NaN is accepted when it has the bits Write gives it,
    // although it is not equal to itself. A NaN with other bits is turned down.
    return IfCanonical(bytes, in, value, Write(value));
}

std::optional<int32_t> ReadEnumeration(std::span<const uint8_t> bytes, std::string_view className) {
    In in(bytes);
    in.SkipHeader();
    in.SkipLibrary();
    in.SkipClassHead();
    int32_t value = in.I32();
    in.Expect(RecordType::MessageEnd);
    // The class name in the stream was skipped, not read. Rewriting with the name the caller asked
    // for is what rejects an enumeration of another class.
    return IfCanonical(bytes, in, value, WriteEnumeration(className, value));
}

std::optional<DNAMain::MonsterPtr> ReadMonster(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipLibrary();
    DNAMain::MonsterPtr monster = in.Monster();
    in.Expect(RecordType::MessageEnd);
    if (in.failed)
        return std::nullopt;
    return IfCanonical(bytes, in, monster, Write(*monster));
}

std::optional<DNAMain::EggPtr> ReadEgg(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipLibrary();
    in.SkipClassHead();
    in.SkipClassHead();
    auto eggType = static_cast<DNAMain::EggType>(in.I32());
    in.SkipClassHead();
    auto rare = static_cast<DNAMain::Rare>(in.I32());
    DNAMain::MonsterPtr monster;
    // Any other byte leaves the monster null for the moment. If it was not ObjectNull, the
    // rewritten egg differs from the stream and the result is std::nullopt.
    if (in.U8() == static_cast<uint8_t>(RecordType::MemberReference)) {
        in.Skip(4);
        monster = in.Monster();
    }
    in.Expect(RecordType::MessageEnd);
    if (in.failed)
        return std::nullopt;
    auto egg = std::make_shared<DNAMain::Egg>(eggType, rare, std::move(monster));
    return IfCanonical(bytes, in, egg, Write(*egg));
}

std::optional<std::shared_ptr<DNAMain::MonsterList>> ReadList(std::span<const uint8_t> bytes) {
    In in(bytes);
    in.SkipHeader();
    in.SkipLibrary();
    in.SkipClassHead();
    in.Expect(RecordType::MemberReference);
    in.Skip(4);
    int32_t size = in.I32();
    int32_t version = in.I32();
    in.Expect(RecordType::BinaryArray);
    // Steps over the array's id, its array type and its number of dimensions; the length that
    // follows is the list's capacity.
    in.Skip(4 + 1 + 4);
    int32_t capacity = in.I32();
    in.Skip(1);
    in.SkipString();
    in.Skip(4);
    // Each element takes at least a byte, a run of nulls aside.
    if (in.failed || capacity < 0 || static_cast<uint64_t>(capacity) > in.Remaining() + kMaxListNulls)
        return std::nullopt;

    std::vector<DNAMain::MonsterPtr> items(static_cast<size_t>(capacity));
    // References come before all the monsters, so the places to fill are remembered here and
    // filled in the same order once the array has been read.
    std::vector<size_t> present;
    uint64_t nulls = 0;
    for (size_t filled = 0; filled < items.size();) {
        uint64_t run = 0;
        switch (static_cast<RecordType>(in.U8())) {
            case RecordType::MemberReference:
                in.Skip(4);
                present.push_back(filled++);
                continue;
            case RecordType::ObjectNull:
                run = 1;
                break;
            case RecordType::ObjectNullMultiple256:
                run = in.U8();
                break;
            case RecordType::ObjectNullMultiple:
                // Going through an unsigned type turns a negative count into a very large one,
                // which the test against the places left then rejects.
                run = static_cast<uint32_t>(in.I32());
                break;
            default:
                return std::nullopt;
        }
        nulls += run;
        // The limit on places left keeps filled from passing the end of the array, and a run of
        // zero is refused because it would fill no place. The total over all runs is held to
        // kMaxListNulls, not just each run.
        if (in.failed || run == 0 || run > items.size() - filled || nulls > kMaxListNulls)
            return std::nullopt;
        filled += run;
    }
    for (size_t index : present) {
        items[index] = in.Monster();
        if (in.failed)
            return std::nullopt;
    }
    in.Expect(RecordType::MessageEnd);
    if (in.failed)
        return std::nullopt;
    std::shared_ptr<DNAMain::MonsterList> list;
    // Size and version come straight from the stream, so FromFields may find that they do not fit
    // the items. Its std::invalid_argument becomes std::nullopt, like other mismatches in this
    // reader.
    try {
        list = std::make_shared<DNAMain::MonsterList>(
            DNAMain::MonsterList::FromFields(std::move(items), size, version));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return IfCanonical(bytes, in, list, Write(*list));
}

}  // namespace Pelotrix::Utils::DirectStream
