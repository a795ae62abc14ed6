#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/Exceptions.h"

namespace Pelotrix {

// Describes one enumeration whose member names are data (stored in keys, shown as
// animation names, carried in streams). A specialisation provides
//   static constexpr std::string_view className;           // full name used in streams
//   static constexpr std::array<std::string_view, N> names; // member names by value, from 0
// Members are consecutive from 0, so a value's name is `names[value]`.
template <typename T>
struct EnumTraits;

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { EnumTraits<T>::className } -> std::convertible_to<std::string_view>;
    EnumTraits<T>::names.size();
};

template <NamedEnum T>
constexpr int32_t EnumCount() {
    return static_cast<int32_t>(EnumTraits<T>::names.size());
}

template <NamedEnum T>
constexpr bool IsDefined(T value) {
    auto raw = static_cast<int64_t>(value);
    return raw >= 0 && raw < EnumCount<T>();
}

// The member name; a value without a member (a stored number outside the enumeration)
// reads as its decimal number, so nothing is lost when it is written back.
template <NamedEnum T>
std::string ToString(T value) {
    if (IsDefined(value))
        return std::string(EnumTraits<T>::names[static_cast<size_t>(value)]);
    return std::to_string(static_cast<int64_t>(value));
}

// Exact, case-sensitive member-name lookup.
template <NamedEnum T>
std::optional<T> TryParse(std::string_view name) {
    const auto& names = EnumTraits<T>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<T>(i);
    }
    return std::nullopt;
}

template <NamedEnum T>
T Parse(std::string_view name) {
    if (auto value = TryParse<T>(name))
        return *value;
    throw ArgumentException("Requested value '" + std::string(name) + "' was not found in " +
                                std::string(EnumTraits<T>::className) + ".",
                            "value");
}

}  // namespace Pelotrix
