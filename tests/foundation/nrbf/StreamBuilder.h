/*
 * Appends stream records to a growing byte vector through chained calls. The primitive writers at
 * the top put down raw values, and the record helpers below combine them with a leading record
 * code. Nothing checks ids, counts or order: the caller starts with Header, finishes with End and
 * keeps references consistent.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/nrbf/Nrbf.h"

namespace Pelotrix::Nrbf::Testing {

// Spells streams record by record, independently of the writer, so tests can state exact bytes.
class StreamBuilder {
public:
    StreamBuilder& U8(uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Lowest byte first on any host; the unsigned cast keeps the shift well defined for negatives.
    // -2 becomes FE FF FF FF.
    StreamBuilder& I32(int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    StreamBuilder& I64(int64_t value) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
        return *this;
    }
    // Copies the bit pattern instead of converting the number: 1.5 is 0x3FC00000, written as 00 00
    // C0 3F.
    StreamBuilder& F32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return I32(static_cast<int32_t>(bits));
    }
    StreamBuilder& F64(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, 8);
        return I64(static_cast<int64_t>(bits));
    }
    // The length prefix counts bytes, seven bits at a time from the low end, with the high bit set
    // while more follow. 200 becomes C8 01, and an empty text still writes a single 0.
    StreamBuilder& Str(const std::string& text) {
        size_t length = text.size();
        do {
            uint8_t byte = length & 0x7F;
            length >>= 7;
            bytes.push_back(length ? byte | 0x80 : byte);
        } while (length);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }

    StreamBuilder& Header(int32_t rootId = 1) { return U8(0x00).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& End() { return U8(0x0B); }
    StreamBuilder& Library(int32_t id = 2) { return U8(0x0C).I32(id).Str(LibraryDisplayName()); }
    StreamBuilder& Ref(int32_t id) { return U8(0x09).I32(id); }
    StreamBuilder& Null() { return U8(0x0A); }

    // A game enumeration value written in full (first of its class) or pointing back to the first.
    StreamBuilder& EnumFull(int32_t id, const std::string& name, int32_t value, int32_t library = 2) {
        return U8(0x05).I32(id).Str(name).I32(1).Str("value__").U8(0).U8(8).I32(library).I32(value);
    }
    StreamBuilder& EnumShort(int32_t id, int32_t metadataId, int32_t value) {
        return U8(0x01).I32(id).I32(metadataId).I32(value);
    }

    // A monster whose three enumeration values take the ids firstEnumId, firstEnumId - 1, firstEnumId - 2.
    StreamBuilder& MonsterFull(int32_t id, int32_t type, int32_t dna, int32_t stars, int32_t firstEnumId) {
        U8(0x05).I32(id).Str("Pelotrix.DNAMain.Monster").I32(3).Str("_type").Str("_dnaType").Str("_stars");
        U8(4)
            .U8(4)
            .U8(4)
            .Str("Pelotrix.MobType")
            .I32(2)
            .Str("Pelotrix.DNAType")
            .I32(2)
            .Str("Pelotrix.Stars")
            .I32(2);
        // The monster's own library id, which follows the libraries of its three member types.
        I32(2);
        EnumFull(firstEnumId, "Pelotrix.MobType", type);
        EnumFull(firstEnumId - 1, "Pelotrix.DNAType", dna);
        return EnumFull(firstEnumId - 2, "Pelotrix.Stars", stars);
    }
    // Needs an earlier MonsterFull under firstMonsterId. Each enumeration points to its
    // counterpart there, so both id runs step down together: -10, -11, -12 refer to -7, -8, -9.
    StreamBuilder& MonsterShort(int32_t id, int32_t firstMonsterId, int32_t type, int32_t dna, int32_t stars,
                                int32_t firstEnumId, int32_t firstMonsterEnumId) {
        U8(0x01).I32(id).I32(firstMonsterId);
        EnumShort(firstEnumId, firstMonsterEnumId, type);
        EnumShort(firstEnumId - 1, firstMonsterEnumId - 1, dna);
        return EnumShort(firstEnumId - 2, firstMonsterEnumId - 2, stars);
    }

    std::vector<uint8_t> bytes;
};

}  // namespace Pelotrix::Nrbf::Testing
