#pragma once

#include "foundation/StaticInstance.h"

namespace Pelotrix::Utils {

// One T at a time: a second one created while a live instance exists destroys its own object
// (at the end of the frame) and leaves the instance as it was.
template <typename T>
class Singleton : public StaticInstance<T> {
protected:
    void Awake() override {
        T* current = StaticInstance<T>::Instance();
        if (current != nullptr && current != this) {
            Object::Destroy(&this->gameObject());
            return;
        }
        StaticInstance<T>::Awake();
    }
    // False on a duplicate that is removing itself; derived Awake code can skip its set-up.
    bool IsInstance() const { return StaticInstance<T>::Instance() == this; }
};

}  // namespace Pelotrix::Utils
