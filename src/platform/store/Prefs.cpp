/*
 * Looks the store up in the current platform services and ties one write group to each
 * Transaction, which stays with the store it began on.
 */
#include "platform/store/Prefs.h"

#include "platform/core/Services.h"

namespace Pelotrix {

KeyValueStore& Prefs::Get() {
    KeyValueStore* store = Platform::Services::Current().store;
    if (!store)
        throw StoreError("no key-value store is bound");
    return *store;
}

void Prefs::Bind(KeyValueStore* store) {
    Platform::Services::Current().store = store;
}
bool Prefs::Bound() {
    return Platform::Services::Current().store != nullptr;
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
    // Set before EndGroup, which may throw: the destructor must not end the group a second time.
    _ended = true;
    _store->EndGroup(true);
}

}  // namespace Pelotrix
