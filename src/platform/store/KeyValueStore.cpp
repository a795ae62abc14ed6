/*
 * Counts nested write groups and turns them into hook calls on the derived store. Only the step
 * from depth 0 to 1 begins a group, and only the step back to 0 commits it or rolls it back. An
 * inner group uses the nested hooks where the store supports them; elsewhere its failure marks the
 * whole group.
 */
#include "platform/store/KeyValueStore.h"

#include <utility>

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

void KeyValueStore::BeginGroup() {
    if (_groupDepth++ > 0) {
        if (SupportsNestedRollback())
            OnNestedBegin();
        return;
    }
    try {
        OnGroupBegin();
    } catch (...) {
        // Without this the next BeginGroup would count as nested and skip OnGroupBegin.
        _groupDepth = 0;
        throw;
    }
}

void KeyValueStore::EndGroup(bool commit) {
    if (_groupDepth == 0)
        throw std::logic_error("a write group was ended that was never begun");
    if (--_groupDepth > 0) {
        if (SupportsNestedRollback())
            OnNestedEnd(commit);
        else if (!commit)
            _failed = true;
        return;
    }
    if (!commit)
        _failed = true;
    // Both flags are cleared before a hook or a throw can leave this function, so the next group
    // starts with neither set.
    bool failed = std::exchange(_failed, false);
    bool abandoned = std::exchange(_abandoned, false);
    if (abandoned || failed) {
        // AbandonGroup has already rolled the writes back.
        if (!abandoned)
            OnGroupRollback();
        if (commit)
            throw StoreError("a group of writes was rolled back: one of its writes failed");
        return;
    }
    try {
        OnGroupCommit();
    } catch (...) {
        OnGroupCommitFailed();
        throw;
    }
}

void KeyValueStore::AbandonGroup() {
    if (_groupDepth == 0 || _abandoned)
        return;
    _abandoned = true;
    OnGroupRollback();
}

}  // namespace Pelotrix
