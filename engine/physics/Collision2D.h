#pragma once
// What a solid contact report tells the receiving component. The report is valid during the
// hook only (the world reuses it); copy what you need. "Other" is the far side of the contact:
// collider() is the other collider, otherCollider() the receiving one (the names the game's
// code expects).
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class Collision2D {
public:
    /// The other collider.
    Collider2D* collider() const { return _collider; }
    /// The receiving collider.
    Collider2D* otherCollider() const { return _otherCollider; }
    /// The other collider's body (null when it is static).
    Rigidbody2D* rigidbody() const { return _rigidbody; }
    Rigidbody2D* otherRigidbody() const { return _otherRigidbody; }
    /// The other side's body object, or its collider's object when it has no body.
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    /// The contact's points (none in an exit report).
    const std::vector<ContactPoint2D>& contacts() const { return _contacts; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return _contacts.at(static_cast<size_t>(index)); }
    /// Velocity of the receiving side relative to the other (this − other) at the contact; for an
    /// enter report, as it was just before the bodies met.
    Vector2 relativeVelocity() const { return _relativeVelocity; }

private:
    friend class PhysicsWorld2D;
    Collider2D* _collider = nullptr;
    Collider2D* _otherCollider = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    Rigidbody2D* _otherRigidbody = nullptr;
    GameObject* _gameObject = nullptr;
    std::vector<ContactPoint2D> _contacts;
    Vector2 _relativeVelocity;
};

} // namespace engine
