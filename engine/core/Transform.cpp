/*
 * Stores each pose relative to its parent and works out world values on demand by walking up the
 * parent chain; no world value is cached. World setters convert into the parent's space and go
 * through the local setters, which flag the change. SetParent relinks the tree and can rewrite the
 * local pose to hold the world one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// Descendants are flagged too, because their world poses derive from this one.
void Transform::MarkChanged() {
    hasChanged = true;
    for (Transform* c : _children) c->MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
}

// Scale, then rotation, then translation, repeated for each ancestor. Unrotated at x = 1 with
// scale 2, local x = 3 gives 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

namespace {
// A collapsed axis (scale near 0) has no inverse, so it yields 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }
Vector3 SafeDivide(Vector3 a, Vector3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
} // namespace

// Undoes the steps of TransformPoint in reverse, outermost ancestor first: (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return SafeDivide(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * q : q);
}

Vector3 Transform::LossyScale() const {
    return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == other) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : _children) {
        if (c->_owner->Name() == childName) return c;
    }
    return nullptr;
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    // A cycle would make every walk up the parents endless.
    if (parent && parent->IsChildOf(this)) return false;
    // World values and root status must be read before detaching, which clears the parent they
    // depend on.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    const bool wasRoot = _parent == nullptr;
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    }
    // Otherwise the local values stay and the object moves with its new parent's frame.
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = (_parent ? _parent->Rotation().Inverse() * worldRot : worldRot).Normalized();
        _localScale = _parent ? SafeDivide(worldScale, _parent->LossyScale()) : worldScale;
    }
    MarkChanged();
    _owner->OnHierarchyChanged(wasRoot);
    return true;
}

} // namespace engine
