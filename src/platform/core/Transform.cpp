/*
 * Keeps the parent and child links between objects and derives world values from local ones.
 * CachedWorld works up the parent chain and rebuilds a transform's world values only when its
 * local fields, its parent or the parent's version differ from those it last used. The world
 * setters convert into local fields and leave the cache alone; the next read notices the
 * difference. An open StillScope skips even that check for transforms already checked in it.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"

namespace Pelotrix {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent)
        return;
    // IsChildOf is true for the transform itself, so this also refuses self-parenting. A cycle
    // would make the walks up the parent chain endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + gameObject().name + "' a child of its own descendant '" +
                        newParent->gameObject().name + "'");
        return;
    }
    // Read before the links change, because these values are computed through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    DetachFromParent();
    _parent = newParent;
    if (newParent != nullptr)
        newParent->_children.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is almost zero, the world value is kept instead of dividing by it.
        auto divide = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    // Runs last, so the links and local values are final when the active state is worked out from
    // the new parent.
    gameObject().scene().RefreshActive(gameObject());
}

void Transform::DetachFromParent() {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent != nullptr)
        t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr)
        return 0;
    auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions after this transform has been taken out: with children A, B, C,
// moving A to 1 gives B, A, C. Out-of-range values are clamped, which is why SetAsLastSibling can
// pass the full child count.
void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent != nullptr)
        SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// Each segment takes the first child with that name and never goes back: if two children are
// called A and only the second has a B, "A/B" gives null. An empty path also gives null, while a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject().name == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

namespace {
// One counter serves all transforms, so a version is never shared by two of them. A new parent at
// a freed parent's address therefore can't be mistaken for the old one.
std::uint64_t nextWorldVersion = 0;
std::uint64_t lastStillScope = 0;
std::uint64_t stillScope = 0;  // the one open now, or 0
}  // namespace

// Every scope gets a new number, so checks made in an earlier scope don't count in this one.
// Closing a nested scope brings the outer number back.
Transform::StillScope::StillScope() : _outer(stillScope) {
    stillScope = ++lastStillScope;
}

Transform::StillScope::~StillScope() {
    stillScope = _outer;
}

const Transform::World& Transform::CachedWorld() const {
    if (stillScope != 0 && _checkedIn == stillScope)
        return _world;
    // Outside a scope this stores 0, which the test above never accepts.
    _checkedIn = stillScope;
    std::uint64_t parentVersion = 0;
    const World* parentWorld = nullptr;
    // The parent is brought up to date first, so a change in any ancestor arrives as a new parent
    // version. If a moved grandparent gets version 7, the parent is rebuilt as 8, and the child,
    // which remembers an older number, is rebuilt too.
    if (_parent != nullptr) {
        parentWorld = &_parent->CachedWorld();
        parentVersion = _parent->_worldVersion;
    }
    if (_worldVersion != 0 && _worldOfParent == _parent && _worldOfParentVersion == parentVersion &&
        _worldOfPosition == localPosition && _worldOfRotation == localRotation && _worldOfScale == localScale)
        return _world;
    if (parentWorld != nullptr) {
        _world.localToWorld = parentWorld->localToWorld * LocalMatrix();
        _world.rotation = (parentWorld->rotation * localRotation).Normalized();
        _world.lossyScale = Vector3::Scale(parentWorld->lossyScale, localScale);
    } else {
        _world.localToWorld = LocalMatrix();
        _world.rotation = localRotation;
        _world.lossyScale = localScale;
    }
    _worldOfPosition = localPosition;
    _worldOfRotation = localRotation;
    _worldOfScale = localScale;
    _worldOfParent = _parent;
    _worldOfParentVersion = parentVersion;
    _worldVersion = ++nextWorldVersion;
    return _world;
}

Matrix4x4 Transform::LocalToWorld() const {
    return CachedWorld().localToWorld;
}

// Needs only the parent's matrix, so this transform's own rotation and scale don't have to be
// brought up to date.
Vector3 Transform::position() const {
    return _parent != nullptr ? _parent->CachedWorld().localToWorld.MultiplyPoint(localPosition)
                              : localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    localPosition = _parent != nullptr
                        ? _parent->CachedWorld().localToWorld.Inverse().MultiplyPoint(worldPosition)
                        : worldPosition;
}

Quaternion Transform::rotation() const {
    return CachedWorld().rotation;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::SetRotation(Quaternion worldRotation) {
    localRotation =
        _parent != nullptr ? (_parent->rotation().Inverse() * worldRotation).Normalized() : worldRotation;
}

Vector3 Transform::lossyScale() const {
    return CachedWorld().lossyScale;
}

Vector3 Transform::eulerAngles() const {
    // Inverse of Quaternion::Euler (y, then x, then z).
    Quaternion q = rotation();
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m02 = 2 * (q.x * q.z + q.y * q.w);
    float m10 = 2 * (q.x * q.y + q.z * q.w);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.x * q.w);
    float m20 = 2 * (q.x * q.z - q.y * q.w);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // With x close to 90 or -90 degrees, y and z turn about the same axis and can't be told apart;
    // z is then set to 0 and y takes the whole turn.
    if (std::abs(m12) < 0.9999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        y = std::atan2(-m20, m00);
        z = 0;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
        degrees = std::fmod(degrees, 360.0f);
        return degrees < 0 ? degrees + 360.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 direction = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace Pelotrix
