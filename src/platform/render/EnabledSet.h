#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace Pelotrix::Detail {

// The components of one kind that are active and enabled, in the order they were enabled.
// Members join in OnEnable and leave in OnDisable; handles guard against a member freed without
// callbacks (an engine that was killed), and such members are dropped on the next walk.
template <typename T>
class EnabledSet {
public:
    struct Member {
        Ref<T> component;
        uint64_t serial;  // grows with every Add: later enables have larger serials
    };

    void Add(T& component) {
        Remove(component);
        _members.push_back({Ref<T>(component), ++_serial});
    }
    void Remove(const T& component) {
        std::erase_if(_members, [&](const Member& m) { return m.component.Get() == &component; });
    }
    void Prune() {
        std::erase_if(_members, [](const Member& m) { return !m.component; });
    }
    // Live members, oldest enable first. The copy lets callers enable or disable while walking.
    std::vector<Member> Snapshot() {
        Prune();
        return _members;
    }
    T* First() {
        Prune();
        return _members.empty() ? nullptr : _members.front().component.Get();
    }
    size_t Size() {
        Prune();
        return _members.size();
    }

private:
    std::vector<Member> _members;
    uint64_t _serial = 0;
};

}  // namespace Pelotrix::Detail
