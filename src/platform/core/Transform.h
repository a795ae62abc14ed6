#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Pelotrix {

// Position, rotation and scale of an object relative to its parent, and the ordered children.
// Every GameObject has exactly one, created with it. World values are computed on demand and
// kept until this transform's local values, its parent or any ancestor's values change (the
// local fields are plain, so a read compares them with those the cache was made from).
class Transform : public Component {
public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();

    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world position, rotation and (approximately) scale; otherwise
    // the local values are kept. Refuses (and logs) a parent inside this transform's own subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion rotation() const;
    void SetRotation(Quaternion worldRotation);
    Vector3 lossyScale() const;  // ignores skew from rotated, non-uniformly scaled parents
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Matrix4x4 LocalMatrix() const { return Matrix4x4::TRS(localPosition, localRotation, localScale); }
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    // While one lives nothing moves (the frame is being drawn): a world value checked once in it
    // is taken as it is by every later read, without the parent chain being checked again.
    class StillScope {
    public:
        StillScope();
        ~StillScope();
        StillScope(const StillScope&) = delete;
        StillScope& operator=(const StillScope&) = delete;

    private:
        std::uint64_t _outer;
    };

    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(Vector3 localEulerDegrees) {
        localRotation = localRotation * Quaternion::Euler(localEulerDegrees);
    }
    // Turns forward (+z) toward the target; nothing when the target is at the position.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
        LookAt(target.position(), worldUp);
    }

private:
    friend class GameObject;
    friend class Scene;

    void DetachFromParent();
    // The world values, brought up to date along the parent chain.
    struct World {
        Matrix4x4 localToWorld;
        Quaternion rotation;
        Vector3 lossyScale;
    };
    const World& CachedWorld() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable World _world;
    mutable Vector3 _worldOfPosition;  // the local values _world was made from
    mutable Quaternion _worldOfRotation;
    mutable Vector3 _worldOfScale;
    mutable const Transform* _worldOfParent = nullptr;
    mutable std::uint64_t _worldOfParentVersion = 0;
    mutable std::uint64_t _worldVersion = 0;  // 0: never made; otherwise changes with _world
    mutable std::uint64_t _checkedIn = 0;     // the still scope in which _world was last checked
};

}  // namespace Pelotrix
