#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DirectStream.h"
#include "foundation/Egg.h"
#include "foundation/EnumTraits.h"
#include "foundation/Exceptions.h"
#include "foundation/MonsterList.h"

namespace Pelotrix::Utils {

// The decoded form of a stored stream: class objects as {"$class": name, member: value...}.
using Graph = nlohmann::ordered_json;

// How a persistent value of type T is boxed into a stream graph and cast back out of one.
// Each specialisation provides
//   static constexpr bool isReference;       // null is a value (stored as the empty stream)
//   static T Zero();                         // what an empty stored text reads as
//   static Graph ToGraph(const T& value);    // value is never null here
//   static T FromGraph(const Graph& graph);  // InvalidCastException for another type
// and the same stream without the graph (see DirectStream.h):
//   static std::vector<uint8_t> WriteStream(const T& value);  // value is never null here
//   static std::optional<T> ReadStream(std::span<const uint8_t> bytes);  // only the writer's bytes
template <typename T>
struct StreamTraits;

// The class name a graph carries, or a description of what it is instead.
std::string DescribeGraph(const Graph& graph);
[[noreturn]] void ThrowCast(const Graph& graph, std::string_view expected);
// The int32 of member `name` in a class-object graph (a primitive member or an enumeration).
int32_t Int32Member(const Graph& graph, const char* name, std::string_view owner);

inline void ExpectClass(const Graph& graph, std::string_view className) {
    if (graph.is_object()) {
        auto it = graph.find("$class");
        if (it != graph.end() && it->is_string() && it->get_ref<const std::string&>() == className)
            return;
    }
    ThrowCast(graph, className);
}

template <>
struct StreamTraits<bool> {
    static constexpr bool isReference = false;
    static constexpr std::string_view className = "System.Boolean";
    static bool Zero() { return false; }
    static Graph ToGraph(bool value) { return Graph{{"$class", className}, {"m_value", value}}; }
    static bool FromGraph(const Graph& graph) {
        ExpectClass(graph, className);
        const Graph* member = graph.contains("m_value") ? &graph["m_value"] : nullptr;
        if (!member || !member->is_boolean())
            ThrowCast(graph, className);
        return member->get<bool>();
    }
    static std::vector<uint8_t> WriteStream(bool value) { return DirectStream::Write(value); }
    static std::optional<bool> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadBool(bytes);
    }
};

template <>
struct StreamTraits<int32_t> {
    static constexpr bool isReference = false;
    static constexpr std::string_view className = "System.Int32";
    static int32_t Zero() { return 0; }
    static Graph ToGraph(int32_t value) { return Graph{{"$class", className}, {"m_value", value}}; }
    static int32_t FromGraph(const Graph& graph) {
        ExpectClass(graph, className);
        return Int32Member(graph, "m_value", className);
    }
    static std::vector<uint8_t> WriteStream(int32_t value) { return DirectStream::Write(value); }
    static std::optional<int32_t> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadInt32(bytes);
    }
};

// Non-finite singles travel as the strings "NaN", "Infinity" and "-Infinity", as the
// decoder prints them.
template <>
struct StreamTraits<float> {
    static constexpr bool isReference = false;
    static constexpr std::string_view className = "System.Single";
    static float Zero() { return 0.0f; }
    static Graph ToGraph(float value);
    static float FromGraph(const Graph& graph);
    static std::vector<uint8_t> WriteStream(float value) { return DirectStream::Write(value); }
    static std::optional<float> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadSingle(bytes);
    }
};

// A boxed enumeration: {"$class": full name, "value__": int32}. Values without a member are
// kept as they are, as the stored number is the truth.
template <typename T>
requires NamedEnum<T>
struct StreamTraits<T> {
    static constexpr bool isReference = false;
    static T Zero() { return static_cast<T>(0); }
    static Graph ToGraph(T value) {
        return Graph{{"$class", EnumTraits<T>::className}, {"value__", static_cast<int32_t>(value)}};
    }
    static T FromGraph(const Graph& graph) {
        ExpectClass(graph, EnumTraits<T>::className);
        return static_cast<T>(Int32Member(graph, "value__", EnumTraits<T>::className));
    }
    // The graph writer writes a "System." class without the game library.
    static_assert(!EnumTraits<T>::className.starts_with("System."), "a stored enumeration is a game class");
    static std::vector<uint8_t> WriteStream(T value) {
        return DirectStream::WriteEnumeration(EnumTraits<T>::className, static_cast<int32_t>(value));
    }
    static std::optional<T> ReadStream(std::span<const uint8_t> bytes) {
        if (auto value = DirectStream::ReadEnumeration(bytes, EnumTraits<T>::className))
            return static_cast<T>(*value);
        return std::nullopt;
    }
};

// Full class name of the stored monster list, library display name included.
const std::string& MonsterListClassName();

Graph MonsterToGraph(const DNAMain::Monster& monster);
DNAMain::MonsterPtr MonsterFromGraph(const Graph& graph);  // null graph -> null

template <>
struct StreamTraits<DNAMain::EggPtr> {
    static constexpr bool isReference = true;
    static constexpr std::string_view className = "Pelotrix.DNAMain.Egg";
    static DNAMain::EggPtr Zero() { return nullptr; }
    static Graph ToGraph(const DNAMain::EggPtr& egg);
    static DNAMain::EggPtr FromGraph(const Graph& graph);  // null graph -> null
    static std::vector<uint8_t> WriteStream(const DNAMain::EggPtr& egg) { return DirectStream::Write(*egg); }
    static std::optional<DNAMain::EggPtr> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadEgg(bytes);
    }
};

template <>
struct StreamTraits<DNAMain::MonsterPtr> {
    static constexpr bool isReference = true;
    static constexpr std::string_view className = "Pelotrix.DNAMain.Monster";
    static DNAMain::MonsterPtr Zero() { return nullptr; }
    static Graph ToGraph(const DNAMain::MonsterPtr& monster) { return MonsterToGraph(*monster); }
    static DNAMain::MonsterPtr FromGraph(const Graph& graph) { return MonsterFromGraph(graph); }
    static std::vector<uint8_t> WriteStream(const DNAMain::MonsterPtr& monster) {
        return DirectStream::Write(*monster);
    }
    static std::optional<DNAMain::MonsterPtr> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadMonster(bytes);
    }
};

template <>
struct StreamTraits<std::shared_ptr<DNAMain::MonsterList>> {
    static constexpr bool isReference = true;
    static std::shared_ptr<DNAMain::MonsterList> Zero() { return nullptr; }
    static Graph ToGraph(const std::shared_ptr<DNAMain::MonsterList>& list);
    static std::shared_ptr<DNAMain::MonsterList> FromGraph(const Graph& graph);  // null graph -> null
    static std::vector<uint8_t> WriteStream(const std::shared_ptr<DNAMain::MonsterList>& list) {
        return DirectStream::Write(*list);
    }
    static std::optional<std::shared_ptr<DNAMain::MonsterList>> ReadStream(std::span<const uint8_t> bytes) {
        return DirectStream::ReadList(bytes);
    }
};

}  // namespace Pelotrix::Utils
