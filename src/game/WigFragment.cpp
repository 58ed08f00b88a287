/*
 * Turns physics contact reports into a short-lived touching state and reacts to it each frame.
 * HandleContact passes each struck object to the events and, when it carries the player tag,
 * remembers it as the head and refills _collisionLimit. Update drains that timer and uses it to
 * choose the drag and pose the sprite.
 */
#include "src/game/WigFragment.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/Body2DExtension.h"
#include "src/core/TagName.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(WigFragment);

using engine::GameObject;

WigFragment::WigFragment() {
    OnContact.Add([](GameObject*) {});
    OnContactPlayer.Add([] {});
}

void WigFragment::Awake() { _body = gameObject()->GetComponent<engine::Rigidbody2D>(); }

// The lookup covers callers that come before this piece's Awake has filled _body.
engine::Rigidbody2D* WigFragment::Body() const {
    if (engine::Rigidbody2D* body = _body.Get()) return body;
    return gameObject()->GetComponent<engine::Rigidbody2D>();
}

engine::Vector2 WigFragment::SetAim(GameObject* rotationObject, GameObject* targetObject, float angleOffset) {
    const engine::Vector3 from = rotationObject->transform().Position();
    const engine::Vector3 to = targetObject->transform().Position();
    // The factor 57.29578 is degrees per radian. The returned vector follows the angle with the
    // offset added, so it points at the target when the offset is 0.
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f + angleOffset;
    rotationObject->transform().SetEulerAngles({0.0f, 0.0f, angle});
    const float rad = angle / 57.29578f;
    return {std::cos(rad), std::sin(rad)};
}

void WigFragment::Freeze() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    Body2DExtension::Pause(body, gameObject());
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
}

void WigFragment::Stop() {
    if (IsCollision()) {
        Freeze();
    } else {
        // A piece off the head keeps moving until HandleContact freezes it at its next head
        // contact.
        _needToStop = true;
    }
}

void WigFragment::Update() {
    if (!_spriteObject && transform().ChildCount() > 0) {
        _spriteObject = transform().GetChild(0)->gameObject();
        _spriteRenderer = _spriteObject->GetComponent<engine::SpriteRenderer>();
    }
    engine::Rigidbody2D* body = Body();
    // Applied once per frame without regard to its length: a speed of 10 becomes 8.5, then about
    // 7.2. One fast piece sets the wig's flag, so all its pieces are slowed together.
    if (body && _wig && _wig->IsDeceleration()) body->SetVelocity(body->Velocity() * DECELERATION_RATE);
    GameObject* head = _head.Get();
    if (IsCollision() && head) {
        if (body) body->SetLinearDrag(TOUCHING_DRAG);
        if (GameObject* sprite = _spriteObject.Get()) {
            const engine::Vector3 pos = transform().Position();
            const engine::Vector3 toHead = (head->transform().Position() - pos);
            const engine::Vector3 dir = engine::Vector3{toHead.x, toHead.y, 0.0f}.Normalized();
            // Measured from the piece and not from the sprite's last position, so the shift does
            // not build up over frames.
            sprite->transform().SetPosition({pos.x + dir.x * SPRITE_OFFSET, pos.y + dir.y * SPRITE_OFFSET,
                                             sprite->transform().Position().z});
            // Read before SetAim turns the sprite, so it depends on the angle left by the previous
            // pass. With the head straight below, the sprite is then set to 50 degrees unflipped
            // or 130 flipped.
            const bool flip = sprite->transform().LocalEulerAngles().z > 180.0f;
            if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetFlipY(flip);
            SetAim(sprite, head, flip ? 220.0f : 140.0f);
        }
    } else if (body) {
        body->SetLinearDrag(0.0f);
    }
    // Drained after the checks above: with 0.016 s frames and no new contact, 0.04 goes to 0.024,
    // 0.008 and -0.008, so three updates see the piece as touching.
    _collisionLimit -= engine::Time::DeltaTime();
}

void WigFragment::HandleContact(GameObject* target) {
    if (!target) return;
    OnContact.Invoke(target);
    if (!target->CompareTag(TagName::PLAYER)) return;
    if (_needToStop) Freeze();
    OnContactPlayer.Invoke();
    _head = target;
    _collisionLimit = TOUCH_WINDOW;
}

void WigFragment::OnCollisionEnter2D(const engine::Collision2D& collision) { HandleContact(collision.gameObject()); }
void WigFragment::OnCollisionStay2D(const engine::Collision2D& collision) { HandleContact(collision.gameObject()); }

void WigFragment::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(TagName::GAME_OVER_LINE)) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsPlayingGame()) return;
    // Wig records a head touch only while its _needToNotice is on, so a piece of a wig that was a
    // decoy throughout reports the bottom line.
    const bool wasOnHead = _wig && _wig->HasTouchedHead();
    gm->GameEnd(false, wasOnHead ? GameManager::CAUSE_FALLEN_OFF : GameManager::CAUSE_BOTTOM_LINE);
}

void WigFragment::DumpState(nlohmann::json& out) const {
    out["touching"] = IsCollision();
    out["needToStop"] = _needToStop;
}
