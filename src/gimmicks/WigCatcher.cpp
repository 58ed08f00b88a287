#include "src/gimmicks/WigCatcher.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(WigCatcher);

void WigCatcher::DeclareFields(engine::FieldList<WigCatcher>& f) {
    f.Add("_isReRelase", &WigCatcher::_isReRelase).Add("_cathcingTime", &WigCatcher::_cathcingTime);
}

void WigCatcher::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsHolding() || !other) return;
    engine::GameObject* piece = other->gameObject();
    if (!piece->transform().Parent()) return;
    Wig* wig = piece->GetComponentInParent<Wig>();
    if (!wig) return;
    _wig = wig;
    // Only the last piece of the chain can be caught.
    if (piece != wig->TailFragment()) return;
    wig->SetNeedToNotice(false);
    transform().SetPosition(piece->transform().Position());
    auto* joint = piece->AddComponent<engine::DistanceJoint2D>();
    joint->SetConnectedBody(gameObject()->GetComponent<engine::Rigidbody2D>());
    joint->SetAutoConfigureDistance(false);
    joint->SetDistance(0.0f);
    _distanceJoint2D = joint;
}

// The hold time is not reset: after the first release, a new catch lets go on the next frame.
void WigCatcher::Update() {
    engine::DistanceJoint2D* joint = _distanceJoint2D.Get();
    if (!joint || !_isReRelase) return;
    _cathcingTime -= engine::Time::DeltaTime();
    if (_cathcingTime > 0.0f) return;
    if (Wig* wig = _wig.Get()) wig->SetNeedToNotice(true);
    engine::Runtime::Current().Destroy(joint);
    _distanceJoint2D = {};
}
