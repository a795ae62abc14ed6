#pragma once

#include "platform/core/Component.h"

namespace Pelotrix::Utils {

// Holds the most recently created T (the deriving component) in a static accessor. A destroyed
// instance reads as absent. Derived classes that override Awake or OnApplicationQuit call these.
template <typename T>
class StaticInstance : public Component {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void Awake() override { _instance = static_cast<T*>(this); }
    void OnApplicationQuit() override {
        _instance.Reset();
        Object::Destroy(&gameObject());
    }
    static void SetInstance(T* instance) { _instance = instance; }

private:
    static inline Ref<T> _instance;
};

}  // namespace Pelotrix::Utils
