#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

const char* StoreValueTypeName(StoreValueType type) {
    switch (type) {
        case StoreValueType::Int:
            return "int";
        case StoreValueType::Float:
            return "float";
        case StoreValueType::String:
            return "string";
    }
    return "string";
}

std::optional<StoreValueType> ParseStoreValueType(const std::string& name) {
    if (name == "int")
        return StoreValueType::Int;
    if (name == "float")
        return StoreValueType::Float;
    if (name == "string")
        return StoreValueType::String;
    return std::nullopt;
}

}  // namespace Pelotrix
