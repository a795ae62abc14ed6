#pragma once

#include <type_traits>
#include <utility>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

// The store the game reads and writes: bound by the program (or a test fixture) for each
// engine, before any scene is built. It is one of the engine's platform services, so a store
// bound for one engine is not bound for the next.
class Prefs {
public:
    static KeyValueStore& Get();  // throws StoreError when no store is bound
    static void Bind(KeyValueStore* store);
    static bool Bound();

    // A group of writes to the bound store that a killed process keeps all of or none of.
    // Commit makes them durable (and throws StoreError, rolled back, when it cannot); a group
    // destroyed without Commit, an exception on its way out included, rolls them back.
    // A group begun while another is open joins it.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit();

    private:
        KeyValueStore* _store;
        bool _ended = false;
    };

    // Runs `writes` as one group: committed when it returns, rolled back when it throws.
    template <typename Fn>
    static decltype(auto) Batch(Fn&& writes) {
        Transaction group;
        if constexpr (std::is_void_v<std::invoke_result_t<Fn>>) {
            std::forward<Fn>(writes)();
            group.Commit();
        } else {
            decltype(auto) result = std::forward<Fn>(writes)();
            group.Commit();
            return result;
        }
    }
};

}  // namespace Pelotrix
