#pragma once

#include "foundation/Singleton.h"

namespace Pelotrix::Utils {

// A Singleton whose object survives scene loads.
template <typename T>
class PersistentSingleton : public Singleton<T> {
protected:
    void Awake() override {
        Singleton<T>::Awake();
        // Only the surviving instance is kept: a duplicate that is going away must not mark the
        // hierarchy it sits in (which would keep that whole tree alive across the next load).
        if (this->IsInstance())
            Object::DontDestroyOnLoad(&this->gameObject());
    }
};

}  // namespace Pelotrix::Utils
