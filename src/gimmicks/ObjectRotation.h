#pragma once
// Spins an object about its own axes, and lets the player's touch change the spin: a press stops
// it, a sideways drag sets a spin about y that keeps going after the finger lifts. Only touches
// that begin on the object (within the area it and its children are drawn over) turn it, and
// their drags are its own: the head does not move with them, and the touches that move the head
// leave it spinning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace engine {
template <class C>
class FieldList;
}
class FallThroughCatcher;

class ObjectRotation : public engine::Component {
public:
    /// Degrees per second: the spin every instance starts with.
    static inline const engine::Vector3 AUTO_ROTAION_SPEED{0.0f, -25.0f, 0.0f};
    /// Degrees per second of spin per screen pixel of horizontal drag.
    static constexpr float ROTATION_SPEED_RATE = 30.0f;

    static void DeclareFields(engine::FieldList<ObjectRotation>& f);

    ObjectRotation();
    engine::Vector3 RotationSpeed() const { return _rotationSpeed; }
    /// Whether a touch at this screen point (pixels, y up) begins on the object.
    bool IsOnObject(engine::Vector2 screenPoint);

    virtual void Init();
    virtual void GetTarget();
    virtual bool isEnabledTouch();
    virtual void OnPress(bool isDown);
    virtual void OnDrag(engine::Vector2 deltaVec2);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

protected:
    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _rotationSpeed;

private:
    void OnPressStart();

    engine::Ref<FallThroughCatcher> _catcher;
    engine::Subscription _pressHandler;
};
