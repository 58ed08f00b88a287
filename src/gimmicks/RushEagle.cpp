/*
 * Filters each trigger entry down to a body on the collider's parent that has not been met before,
 * then pushes that body and makes it heavier.
 */
#include "src/gimmicks/RushEagle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(RushEagle);

void RushEagle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* object = other->gameObject();
    if (object->GetComponentInParent<Wig>()) return;
    engine::Transform* parent = object->transform().Parent();
    if (!parent) return;
    engine::Rigidbody2D* body = parent->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // Other colliders under the same body end here, so they neither push it again nor advance the
    // count.
    for (const auto& k : _knocked) {
        if (k.Get() == body) return;
    }
    _knocked.emplace_back(body);
    other->SetIsTrigger(true);
    // Hit counts 0, 1, 2 give y forces of 400, -400, 400.
    const float y = _hitCount % 2 == 0 ? KNOCK_FORCE_Y : -KNOCK_FORCE_Y;
    body->AddForce({KNOCK_FORCE_X, y});
    body->SetGravityScale(KNOCKED_GRAVITY_SCALE);
    ++_hitCount;
}

void RushEagle::DumpState(nlohmann::json& out) const { out["hitCount"] = _hitCount; }
