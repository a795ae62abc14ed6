#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pelotrix {

class Object;

namespace Detail {

// Every live Object holds one slot; freeing a slot bumps its generation, so a handle taken
// before the free no longer matches. Main thread only.
class ObjectRegistry {
public:
    struct Slot {
        uint32_t index;
        uint32_t generation;
    };
    static Slot Register();
    static void Unregister(uint32_t index);
    static bool IsAlive(uint32_t index, uint32_t generation) {
        return index < _generations.size() && _generations[index] == generation;
    }
    static size_t LiveCount() { return _generations.size() - _free.size(); }

private:
    static inline std::vector<uint32_t> _generations;
    static inline std::vector<uint32_t> _free;
};

}  // namespace Detail

// A weak handle to a GameObject or a Component: reads as empty once its target is destroyed.
// Copying is free (two integers and a pointer); no reference counting.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }
    Ref(T& target) { Bind(&target); }
    template <typename U>
    requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Ref(const Ref<U>& other)
        : _index(other._index), _generation(other._generation), _ptr(other._ptr) {}

    T* Get() const {
        return _ptr != nullptr && Detail::ObjectRegistry::IsAlive(_index, _generation) ? _ptr : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "dereferenced an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    void Bind(T* target) {
        if (target == nullptr)
            return;
        static_assert(std::derived_from<T, Object>, "Ref<T> needs T derived from Object");
        const Object& object = *target;
        _index = ObjectSlotIndex(object);
        _generation = ObjectSlotGeneration(object);
        _ptr = target;
    }
    static uint32_t ObjectSlotIndex(const Object& object);
    static uint32_t ObjectSlotGeneration(const Object& object);

    uint32_t _index = 0;
    uint32_t _generation = 0;
    T* _ptr = nullptr;
};

}  // namespace Pelotrix
