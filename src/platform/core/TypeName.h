#pragma once

#include <string>
#include <typeinfo>

namespace Pelotrix::Detail {

// The class name without namespaces (template arguments kept): "Pelotrix::UI::CoinText" -> "CoinText".
std::string UnqualifiedTypeName(const std::type_info& type);

template <typename T>
std::string UnqualifiedTypeName() {
    return UnqualifiedTypeName(typeid(T));
}

}  // namespace Pelotrix::Detail
