#pragma once

#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

// The store the game reads and writes: bound once per session by the program (or a test
// fixture) before any scene is built.
class Prefs {
public:
    static KeyValueStore& Get();  // throws StoreError when no store is bound
    static void Bind(KeyValueStore* store);
    static bool Bound();

private:
    static inline KeyValueStore* _store = nullptr;
};

}  // namespace Pelotrix
