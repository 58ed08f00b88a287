/*
 * Holds a wig inert until Break hands it back to physics. Awake freezes the bodies, silences the
 * wig and draws this bubble's own speed and acceleration ranges; Update then moves the bubble by
 * its local position. The moving flag links the two halves: Break clears it, which ends the drift
 * and makes further calls harmless.
 */
#include "src/gimmicks/SoapBubble.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/DebugLog.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(SoapBubble);

// Looks at the first child only, so the order of children matters; the result is null when there
// is no child or it has no Wig, and callers check for that.
Wig* SoapBubble::InnerWig() const {
    const auto& children = transform().Children();
    if (children.empty()) return nullptr;
    return children.front()->gameObject()->GetComponent<Wig>();
}

// Body type and colliders change together: frozen pieces are kinematic and touch nothing, released
// ones are dynamic and collide.
void SoapBubble::SetBodiesActive(bool active) {
    // Inactive children too: a piece switched off now still belongs to the bubble's wig.
    for (engine::Rigidbody2D* body : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        body->SetBodyType(active ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
        for (engine::Collider2D* collider : body->gameObject()->GetComponents<engine::Collider2D>()) {
            collider->SetEnabled(active);
        }
    }
}

void SoapBubble::Awake() {
    SetBodiesActive(false);
    if (Wig* wig = InnerWig()) {
        wig->SetNeedToNotice(false);
    } else {
        DebugLog::LogWarning("SoapBubble: its first child carries no Wig");
    }
    // The lower bounds are negative and the upper ones positive, so each axis can be pushed either
    // way, with a slight bias that differs per bubble.
    _accelerationMin = {engine::Random::Range(-1.6f, -1.2f), engine::Random::Range(-1.6f, -1.2f)};
    _accelerationMax = {engine::Random::Range(1.2f, 1.6f), engine::Random::Range(1.2f, 1.6f)};
    _magnitude = engine::Random::Range(0.2f, 1.0f);
}

void SoapBubble::Start() {
    // Only the first wig of a stage registers in time to get the skin's hair; every bubble's
    // wig should wear it, whichever bubble bursts.
    GameManager* gm = GameManager::Instance();
    if (Wig* wig = InnerWig(); gm && wig) gm->SoftUpdateWigSkin(wig);
}

void SoapBubble::Update() {
    if (!_isMoving) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 local = transform().LocalPosition();
    _speed.x += engine::Random::Range(_accelerationMin.x, _accelerationMax.x) * dt;
    _speed.y += engine::Random::Range(_accelerationMin.y, _accelerationMax.y) * dt;
    const float length = _speed.Magnitude();
    // Rescaling keeps only the heading: a speed of (0.3, 0.4) has length 0.5 and with magnitude 1
    // becomes (0.6, 0.8). A zero speed is skipped to avoid dividing by zero.
    if (length > 0.0f) _speed = _speed * (_magnitude / length);
    float x = engine::Mathf::Clamp(local.x + _speed.x * dt, BORDER_MIN.x, BORDER_MAX.x);
    float y = engine::Mathf::Clamp(local.y + _speed.y * dt, BORDER_MIN.y, BORDER_MAX.y);
    // Exact comparison works because Clamp returns the border value itself once the position
    // reaches or passes it.
    if (x == BORDER_MIN.x || x == BORDER_MAX.x) {
        _accelerationMin.x = -_accelerationMin.x;
        _accelerationMax.x = -_accelerationMax.x;
        // Negating turns the range upside down, so the ends are swapped to keep min below max:
        // -1.5 to 1.3 becomes -1.3 to 1.5.
        std::swap(_accelerationMin.x, _accelerationMax.x);
        _speed = {0.0f, 0.0f};
    }
    if (y == BORDER_MIN.y || y == BORDER_MAX.y) {
        _accelerationMin.y = -_accelerationMin.y;
        _accelerationMax.y = -_accelerationMax.y;
        std::swap(_accelerationMin.y, _accelerationMax.y);
        _speed = {0.0f, 0.0f};
    }
    transform().SetLocalPosition({x, y, 0.0f});
}

void SoapBubble::Break() {
    if (!_isMoving) return;  // a burst bubble stays burst
    _isMoving = false;
    if (Wig* wig = InnerWig()) wig->SetNeedToNotice(true);
    SetBodiesActive(true);
    if (auto* animator = gameObject()->GetComponent<engine::SpriteAnimator>()) animator->SetEnabled(true);
    // The hiding runs later, so it holds a checked reference in case the renderer is gone by then.
    engine::Ref<engine::SpriteRenderer> sprite(gameObject()->GetComponent<engine::SpriteRenderer>());
    StartRoutine(ComponentExtentsion::DelayMethod(this, BURST_HIDE_DELAY, [sprite] {
        if (engine::SpriteRenderer* s = sprite.Get()) s->SetEnabled(false);
    }));
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_BALLOON, 0.0f, 1.0f, 1.0f);
}

void SoapBubble::DumpState(nlohmann::json& out) const {
    out["isMoving"] = _isMoving;
    out["speed"] = {_speed.x, _speed.y};
}
