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

}  // namespace Pelotrix
