#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pelotrix {

// Identity of one added handler; removal is by this identity.
using HandlerId = uint64_t;

namespace Detail {
inline std::atomic<HandlerId> nextHandlerId{1};
}

// A static event: declared as a static member of the sending class
// (`static inline Event<int> OnCoinsAmountChanged;`). Raising calls a snapshot of the
// handler list, so a handler added during a raise is first called by the next raise and a
// handler removed during a raise may still be called by that raise. Add and remove replace
// the list with a compare-and-swap loop.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _handlers(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HandlerId Add(Handler handler) {
        HandlerId id = Detail::nextHandlerId.fetch_add(1);
        auto entry = std::make_shared<const Entry>(Entry{id, std::move(handler)});
        Update([&](List& list) { list.push_back(entry); });
        return id;
    }

    // Returns whether a handler with this identity was present.
    bool Remove(HandlerId id) {
        bool removed = false;
        Update([&](List& list) {
            removed = false;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->id == id) {
                    list.erase(it);
                    removed = true;
                    break;
                }
            }
        });
        return removed;
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = Load();
        for (const auto& entry : *snapshot)
            entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t HandlerCount() const { return Load()->size(); }
    void Clear() {
        Update([](List& list) { list.clear(); });
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    template <typename F>
    void Update(F&& edit) {
        std::shared_ptr<const List> expected = Load();
        for (;;) {
            auto next = std::make_shared<List>(*expected);
            edit(*next);
            std::shared_ptr<const List> desired = std::move(next);
            if (Swap(expected, desired))
                return;
        }
    }

#if defined(__cpp_lib_atomic_shared_ptr) || !defined(_LIBCPP_VERSION)
    std::shared_ptr<const List> Load() const {
        return _handlers.load();
    }
    bool Swap(std::shared_ptr<const List>& expected, const std::shared_ptr<const List>& desired) {
        return _handlers.compare_exchange_weak(expected, desired);
    }
    std::atomic<std::shared_ptr<const List>> _handlers;
#else
    // A standard library without atomic<shared_ptr> (the browser build's) has the atomic
    // functions on a plain shared_ptr, with the same guarantees.
    std::shared_ptr<const List> Load() const {
        return std::atomic_load(&_handlers);
    }
    bool Swap(std::shared_ptr<const List>& expected, const std::shared_ptr<const List>& desired) {
        return std::atomic_compare_exchange_weak(&_handlers, &expected, desired);
    }
    std::shared_ptr<const List> _handlers;
#endif
};

// Owns one handler registration and removes it when reset or destroyed. Components keep
// one per event they listen to: `Connect` in OnEnable, `Reset` in OnDisable.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args, typename F>
    Subscription(Event<Args...>& event, F&& handler) {
        Connect(event, std::forward<F>(handler));
    }
    Subscription(Subscription&& other) noexcept : _remove(std::move(other._remove)) {
        other._remove = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::move(other._remove);
            other._remove = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    template <typename... Args, typename F>
    void Connect(Event<Args...>& event, F&& handler) {
        Reset();
        HandlerId id = event.Add(typename Event<Args...>::Handler(std::forward<F>(handler)));
        _remove = [&event, id] { event.Remove(id); };
    }
    void Reset() {
        if (_remove) {
            auto remove = std::move(_remove);
            _remove = nullptr;
            remove();
        }
    }
    bool Connected() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

}  // namespace Pelotrix
