#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace Pelotrix::Detail {

// The components of one kind that are active and enabled, in the order they were enabled.
// Members join in OnEnable and leave in OnDisable; handles guard against a member freed without
// callbacks (an engine that was killed), and such members are passed over by every walk.
// Joining and leaving take constant time however many members there are: a member that leaves
// leaves a hole, and the holes are closed once they are as many as the members.
template <typename T>
class EnabledSet {
public:
    struct Member {
        Ref<T> component;
        uint64_t serial;  // grows with every Add: later enables have larger serials
    };

    void Add(T& component) {
        Remove(component);
        _slotOf[&component] = _members.size();
        _members.push_back({Ref<T>(component), ++_serial});
    }
    void Remove(const T& component) {
        auto at = _slotOf.find(&component);
        if (at == _slotOf.end())
            return;
        // The slot may hold a member freed without callbacks whose address was given again.
        Member& member = _members[at->second];
        if (member.component.Get() == &component) {
            member.component.Reset();
            ++_holes;
        }
        _slotOf.erase(at);
        if (_holes * 2 > _members.size())
            Compact();
    }
    // Live members, oldest enable first. The copy lets callers enable or disable while walking.
    std::vector<Member> Snapshot() const {
        std::vector<Member> live;
        live.reserve(_members.size() - std::min(_holes, _members.size()));
        for (const Member& member : _members)
            if (member.component)
                live.push_back(member);
        return live;
    }
    T* First() const {
        for (const Member& member : _members)
            if (T* component = member.component.Get())
                return component;
        return nullptr;
    }
    size_t Size() const {
        return static_cast<size_t>(std::count_if(_members.begin(), _members.end(), [](const Member& m) {
            return static_cast<bool>(m.component);
        }));
    }
    // Closes the holes and forgets members freed without callbacks.
    void Prune() { Compact(); }

private:
    void Compact() {
        std::erase_if(_members, [](const Member& m) { return !m.component; });
        _slotOf.clear();
        for (size_t i = 0; i < _members.size(); ++i)
            _slotOf[_members[i].component.Get()] = i;
        _holes = 0;
    }

    std::vector<Member> _members;  // enable order, with holes (empty handles)
    std::unordered_map<const T*, size_t> _slotOf;
    size_t _holes = 0;  // members that left; those freed without callbacks are not counted
    uint64_t _serial = 0;
};

}  // namespace Pelotrix::Detail
