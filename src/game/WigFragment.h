#pragma once
// One hair piece of a wig: a small body with a collider. A head contact makes it count as
// touching for TOUCH_WINDOW seconds (bridging frames without a physics step); while touching,
// its sprite is laid along the head's curve. A piece entering the bottom sensor loses the game.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine
class Wig;

class WigFragment : public engine::Component {
public:
    static constexpr float TOUCH_WINDOW = 0.04f;
    static constexpr float SPRITE_OFFSET = 0.2f;
    static constexpr float TOUCHING_DRAG = 1.0f;
    static constexpr float DECELERATION_RATE = 0.85f;

    WigFragment();

    bool IsCollision() const { return _collisionLimit > 0.0f; }
    float CollisionLimit() const { return _collisionLimit; }
    void SetWig(Wig* wig) { _wig = wig; }
    void Stop();
    bool NeedToStop() const { return _needToStop; }
    engine::Rigidbody2D* Body() const;

    /// Every solid contact report (begin and every step it continues), with the object struck.
    engine::Event<engine::GameObject*> OnContact;
    /// Every solid contact report with the head.
    engine::Event<> OnContactPlayer;

    /// Turns `rotationObject` about z to face `targetObject` plus `angleOffset` degrees; returns
    /// the unit vector towards the target.
    static engine::Vector2 SetAim(engine::GameObject* rotationObject, engine::GameObject* targetObject, float angleOffset);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void DumpState(nlohmann::json& out) const override;

    /// The contact step, as the physics reports call it (tests drive it directly too).
    void HandleContact(engine::GameObject* target);

private:
    void Freeze();

    engine::Ref<Wig> _wig;
    engine::Ref<engine::GameObject> _spriteObject;
    engine::Ref<engine::GameObject> _head;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _collisionLimit = 0.0f;
    bool _needToStop = false;
};
