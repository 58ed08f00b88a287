/*
 * Swaps the first wig that enters for a prepared noodle object and may bring the wig back later.
 * Awake hides the noodles, the trigger hands over place and motion, and Update runs the return
 * timer once _wig is set.
 */
#include "src/gimmicks/WigToUdon.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/core/TransformExtension.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(WigToUdon);

using engine::Rigidbody2D;

void WigToUdon::DeclareFields(engine::FieldList<WigToUdon>& f) {
    f.Add("_udon", &WigToUdon::_udon).Add("_releaseLimit", &WigToUdon::_releaseLimit);
}

void WigToUdon::Awake() {
    if (engine::GameObject* udon = _udon.Get()) udon->SetActive(false);
}

void WigToUdon::OnTriggerEnter2D(engine::Collider2D* other) {
    if (_taken || !other) return;
    Wig* wig = other->gameObject()->GetComponentInParent<Wig>();
    if (!wig) return;
    // Set first, so that further pieces of the wig cannot start a second swap.
    _taken = true;
    _wig = wig;
    wig->ReportLost("eaten");
    std::vector<Rigidbody2D*> bodies = wig->gameObject()->GetComponentsInChildren<Rigidbody2D>();
    engine::Vector3 position;
    engine::Vector2 velocity;
    // The noodles get the averages: bodies at x 1 and 3 falling at 2 and 4 give x 2 and a fall of
    // 3.
    for (Rigidbody2D* body : bodies) {
        position += body->transform().Position();
        velocity += body->Velocity();
    }
    if (!bodies.empty()) {
        const float n = static_cast<float>(bodies.size());
        position = position / n;
        velocity = velocity * (1.0f / n);
    } else {
        position = wig->transform().Position();
    }
    if (engine::GameObject* udon = _udon.Get()) {
        // Placed before being activated, so the noodles do not appear at their old spot.
        udon->transform().SetPosition(position);
        udon->SetActive(true);
        for (Rigidbody2D* body : udon->GetComponentsInChildren<Rigidbody2D>()) body->SetVelocity(velocity);
    }
    wig->gameObject()->SetActive(false);
    TransformExtension::setPositionX(wig->transform(), engine::Random::Range(-RELEASE_X_RANGE, RELEASE_X_RANGE));
}

void WigToUdon::Update() {
    // The field is itself the countdown: zero from the start means no return, and after the return
    // it stops further work.
    if (_releaseLimit <= 0.0f) return;
    Wig* wig = _wig.Get();
    if (!wig) return;
    _releaseLimit -= engine::Time::DeltaTime();
    if (_releaseLimit <= 0.0f) wig->gameObject()->SetActive(true);
}
