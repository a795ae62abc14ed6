#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Pelotrix {

// The listener list of a widget (a button's click, a slider's value change). Invoking walks a
// snapshot, so listeners may add or remove listeners while it runs.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = _listeners;
        for (const Entry& e : snapshot)
            e.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    ListenerId _lastId = 0;
};

}  // namespace Pelotrix
