/*
 * Awake sets the bar up as a motionless sensor, and the first collider found under a Wig releases
 * it and gives it a single push. The _hasBurst latch makes this a one-way switch, so later
 * contacts return early.
 */
#include "src/gimmicks/BurstBar.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/CommonCalculator.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(BurstBar);

void BurstBar::Awake() {
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetIsTrigger(true);
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(true);
}

void BurstBar::OnTriggerEnter2D(engine::Collider2D* other) {
    if (_hasBurst || !other || !other->gameObject()->GetComponentInParent<Wig>()) return;
    _hasBurst = true;
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    auto* body = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // Released before the force is added, because a force does not move a kinematic body.
    body->SetIsKinematic(false);
    const engine::Vector3 away = CommonCalculator::GetDirection(other->transform().Position(), transform().Position());
    body->AddForce(engine::Vector2{away.x, away.y} * BURST_FORCE);
}
