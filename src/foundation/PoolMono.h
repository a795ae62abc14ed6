#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

// A pool of scene objects built from one template whose root carries a T. Objects go back to
// the pool by being deactivated; the pool never shrinks.
template <typename T>
class PoolMono {
public:
    Pelotrix::Template Prefab;
    bool AutoExpand = false;
    Pelotrix::Ref<Pelotrix::Transform> Container;  // parent of pooled objects; absent: the scene root
    std::vector<Pelotrix::Ref<T>> pool;            // every object created, in creation order

    PoolMono(Pelotrix::Template prefab, int count) : Prefab(std::move(prefab)) { CreatePool(count); }
    PoolMono(Pelotrix::Template prefab, int count, Pelotrix::Transform* container)
        : Prefab(std::move(prefab)), Container(container) {
        CreatePool(count);
    }

    void CreatePool(int count) {
        pool.clear();
        for (int i = 0; i < count; ++i)
            CreateObject(false);
    }

    T& CreateObject(bool isActiveByDefault = false) {
        Pelotrix::GameObject& object = Pelotrix::Object::Instantiate(Prefab, Container.Get());
        object.SetActive(isActiveByDefault);
        T* element = object.GetComponent<T>();
        if (element == nullptr)
            throw std::logic_error("The pool template has no " + Pelotrix::Detail::UnqualifiedTypeName<T>());
        pool.emplace_back(element);
        return *element;
    }

    // The first pooled object that is not active in the hierarchy, activated.
    bool HasFreeElement(T*& element) {
        for (const auto& ref : pool) {
            T* candidate = ref.Get();
            if (candidate == nullptr || candidate->gameObject().activeInHierarchy())
                continue;
            candidate->gameObject().SetActive(true);
            element = candidate;
            return true;
        }
        element = nullptr;
        return false;
    }

    T& GetFreeElement() {
        T* element = nullptr;
        if (HasFreeElement(element))
            return *element;
        if (AutoExpand)
            return CreateObject(true);
        throw std::runtime_error("There is no free elements in pool of type " +
                                 Pelotrix::Detail::UnqualifiedTypeName<T>());
    }
};
