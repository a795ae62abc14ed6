#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/nrbf/Records.h"

namespace Pelotrix::Nrbf {

// Writes a JSON graph (the reader's shape) as the stream the game stores. Objects met by reference
// are numbered when met and written after the current record, in the order met; enumeration values
// are written in place with the negated next number; the game library is numbered when a record
// first needs it. Known game records (Egg, Monster, the list of Monster, boxed primitives) use their
// declared member types; other graphs get inferred types: integers Int32 (Int64/UInt64 when out of
// range), other numbers Double, strings String, objects classes of the game library unless their
// class starts with "System.", enumerations ("value__" only) Int32 enumerations of the game library.
class NrbfWriter {
public:
    std::vector<uint8_t> Write(const nlohmann::ordered_json& graph);

private:
    struct ElementType {
        BinaryType binary = BinaryType::Object;  // Primitive, String, Object, SystemClass or Class
        PrimitiveType primitive = PrimitiveType::None;
        std::string className;
    };
    struct TypeRef {
        BinaryType binary = BinaryType::Object;
        PrimitiveType primitive = PrimitiveType::None;
        std::string className;  // as written in the member description ("X[]" for arrays of X)
        bool inPlace = false;   // an enumeration, written inside its holder
        std::optional<ElementType> element;
    };
    struct Member {
        std::string name;
        TypeRef type;
        const nlohmann::ordered_json* value = nullptr;
    };
    struct Pending {
        int32_t id = 0;
        const nlohmann::ordered_json* value = nullptr;
        std::optional<ElementType> element;
    };

    void Byte(uint8_t value) { _out.push_back(value); }
    void Int32(int32_t value);
    void String(const std::string& text);
    void Primitive(PrimitiveType type, const nlohmann::ordered_json& value, const std::string& where);

    void EnsureLibrary();
    bool NeedsLibrary(const TypeRef& type) const;
    int32_t NextId() { return ++_counter; }

    std::optional<std::vector<Member>> KnownMembers(const nlohmann::ordered_json& object) const;
    TypeRef InferType(const nlohmann::ordered_json& value, const std::string& where) const;
    ElementType InferElement(const nlohmann::ordered_json& array) const;
    static TypeRef ArrayType(const ElementType& element);

    void WriteObject(const Pending& pending);
    void WriteClass(int32_t id, const nlohmann::ordered_json& object);
    void WriteClassRecord(int32_t id, const std::string& name, const std::vector<Member>& members);
    void WriteEnumeration(const std::string& className, const nlohmann::ordered_json& value,
                          const std::string& where);
    void WriteArray(int32_t id, const nlohmann::ordered_json& array, ElementType element);
    void WriteValue(const nlohmann::ordered_json& value, const TypeRef& type, const std::string& where);
    void WriteNulls(size_t count);
    void WriteReference(const nlohmann::ordered_json& value, std::optional<ElementType> element);
    void WriteObjectString(const nlohmann::ordered_json& value, const std::string& where);

    std::vector<uint8_t> _out;
    int32_t _counter = 0;
    int32_t _libraryId = 0;
    std::deque<Pending> _pending;
    std::unordered_map<std::string, int32_t> _firstOfLayout;  // member description -> first object id
};

}  // namespace Pelotrix::Nrbf
