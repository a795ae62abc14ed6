/*
 * Hands out the bound store and ties a write group to a scope: the constructor begins it, and
 * Commit or the destructor ends it once.
 */
#include "platform/store/Prefs.h"

namespace Pelotrix {

KeyValueStore& Prefs::Get() {
    if (!_store)
        throw StoreError("no key-value store is bound");
    return *_store;
}

void Prefs::Bind(KeyValueStore* store) {
    _store = store;
}
bool Prefs::Bound() {
    return _store != nullptr;
}

Prefs::Transaction::Transaction() : _store(&Get()) {
    _store->BeginGroup();
}

Prefs::Transaction::~Transaction() {
    if (!_ended)
        _store->EndGroup(false);
}

void Prefs::Transaction::Commit() {
    if (_ended)
        return;
    // Set before EndGroup, which may throw: the destructor must not end the group again.
    _ended = true;
    _store->EndGroup(true);
}

}  // namespace Pelotrix
