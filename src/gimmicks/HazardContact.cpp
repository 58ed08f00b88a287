/*
 * Tests a contact's tag on the collider's own object first and then on its rigidbody's, and
 * switches a whole hierarchy's colliders; a null collider counts as no match and a null object is
 * left alone.
 */
#include "src/gimmicks/HazardContact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

bool HazardContact::HasTag(const engine::Collider2D* collider, const std::string& tag) {
    if (!collider) return false;
    if (collider->gameObject()->CompareTag(tag)) return true;
    const engine::Rigidbody2D* body = collider->AttachedRigidbody();
    return body && body->gameObject()->CompareTag(tag);
}

void HazardContact::SetCollidersEnabled(engine::GameObject* object, bool enabled) {
    if (!object) return;
    for (engine::Collider2D* c : object->GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(enabled);
}
