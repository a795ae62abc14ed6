#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Pelotrix {

// A multiset that tells its listeners about each addition and each removal, after the change.
// Equal items may be held more than once; a removal takes one occurrence. Items keep the
// order they were added in. Listeners may edit their listener list while being told.
template <typename T>
class ObservableMultiset {
public:
    enum class Change { Added, Removed };
    using Listener = std::function<void(Change, const T&)>;

    void Add(T item) {
        _items.push_back(item);
        Notify(Change::Added, item);
    }
    // Removes the first occurrence; false (and no notice) when the item is not held.
    bool Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end())
            return false;
        T removed = *it;
        _items.erase(it);
        Notify(Change::Removed, removed);
        return true;
    }
    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    const std::vector<T>& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    uint64_t AddListener(Listener listener) {
        uint64_t id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    void Notify(Change change, const T& item) {
        std::vector<Entry> snapshot = _listeners;
        for (const Entry& entry : snapshot)
            entry.listener(change, item);
    }

    std::vector<T> _items;
    std::vector<Entry> _listeners;
    uint64_t _nextId = 1;
};

}  // namespace Pelotrix
