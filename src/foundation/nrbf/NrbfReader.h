#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/nrbf/Records.h"

namespace Pelotrix::Nrbf {

// Reads one stream into its JSON graph. Two passes: the records are parsed into a table keyed by
// object id (so forward references cost nothing), then the root is expanded with references
// resolved in place. Every loop consumes input or is bounded by a budget proportional to the input
// size, and nesting is depth-limited, so hostile input fails with DecodeError instead of exhausting
// the stack, memory or time.
class NrbfReader {
public:
    static constexpr int kMaxDepth = 256;
    // Expanded values allowed: a floor for small streams with null runs, plus a multiple of the size.
    // A value costs one, and one more for every kTextBytesPerValue bytes of text it carries (its
    // string, or its class and member names), since shared references copy that text each time.
    static constexpr uint64_t kValueBudgetFloor = 1u << 16;
    static constexpr uint64_t kValueBudgetPerByte = 16;
    static constexpr uint64_t kTextBytesPerValue = 16;

    explicit NrbfReader(std::span<const uint8_t> bytes);

    nlohmann::ordered_json Read();

private:
    struct MemberType {
        BinaryType binary = BinaryType::Object;
        PrimitiveType primitive = PrimitiveType::None;
    };
    struct ClassInfo {
        std::string name;
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;     // empty for records sent without member types
        std::vector<uint32_t> primitivesBefore;  // per member index: primitive members before it
        uint64_t cost = 1;                       // of one expanded object, names included
    };
    // One member or element: a decoded primitive, a reference to an object of the table (objects
    // written in place are referenced too), or a run of nulls.
    struct Value {
        enum class Kind : uint8_t { Plain, Ref, Nulls };
        Kind kind = Kind::Plain;
        int32_t id = 0;
        uint32_t count = 0;
        nlohmann::ordered_json plain;
    };
    struct Node {
        enum class Kind : uint8_t { Class, Array, String };
        Kind kind = Kind::Class;
        int32_t id = 0;
        size_t classIndex = 0;
        std::vector<int32_t> lengths;  // array dimensions
        std::vector<Value> values;     // members or elements, null runs compacted
        bool visiting = false;
    };

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailAt(size_t offset, const std::string& what) const;
    size_t Remaining() const { return _bytes.size() - _pos; }
    void Need(size_t count) const;
    uint8_t ReadByte();
    int32_t ReadInt32();
    uint64_t ReadUInt64();
    std::string ReadString();
    int32_t ReadCount(const char* what);

    PrimitiveType ReadPrimitiveType();
    nlohmann::ordered_json ReadPrimitive(PrimitiveType type);
    static size_t MinimumSize(PrimitiveType type);

    void ReadLibrary();
    size_t AddNode(int32_t id, Node::Kind kind, size_t offset);
    Value ReadValue(int depth);
    int32_t ReadClass(RecordType type, int depth);
    int32_t ReadObjectString();
    int32_t ReadArray(RecordType type, int depth);
    void ReadElements(std::vector<Value>& values, uint64_t total, PrimitiveType primitive, int depth);

    nlohmann::ordered_json Build(const Value& value, int depth);
    nlohmann::ordered_json BuildNode(int32_t id, int depth);
    nlohmann::ordered_json BuildDimension(const Node& node, size_t dimension, size_t& cursor,
                                          uint32_t& runLeft, int depth);
    void Spend(uint64_t values);
    static uint64_t TextCost(size_t bytes) { return 1 + bytes / kTextBytesPerValue; }

    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    std::vector<Node> _nodes;
    std::unordered_map<int32_t, size_t> _nodeById;
    std::vector<ClassInfo> _classes;
    std::unordered_map<int32_t, size_t> _classByObjectId;
    std::unordered_map<int32_t, bool> _libraries;
    std::vector<std::pair<int32_t, size_t>> _libraryUses;    // library id, offset of the use
    std::vector<std::pair<int32_t, size_t>> _referenceUses;  // object id, offset of the reference
    uint64_t _budget = 0;
};

}  // namespace Pelotrix::Nrbf
