#pragma once
// The bald head: dragged sideways (within the camera's view) and a little up and down (within a
// band) by touches that no widget takes, and by the keys and pad that drag like them. Its surface effector's speed follows the drag and decays, so a wig lying on
// the head is pushed along the surface when the head moves.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace engine {
class Rigidbody2D;
class SurfaceEffector2D;
} // namespace engine

class Player : public engine::Component {
public:
    static constexpr float UPPER_LIMIT = -3.2f;
    static constexpr float LOWER_LIMIT = -4.2f;
    static constexpr float UPPER_LIMIT_IPX = -3.4f;
    static constexpr float LOWER_LIMIT_IPX = -4.3f;
    static constexpr float START_PLAYER_POSITION_Y = -3.9f;
    static constexpr float SURFACE_SPEED_DECAY = 0.9f;

    /// Scene-set: one child per head skin id, each with art, colliders and a surface effector.
    std::vector<engine::Ref<engine::GameObject>> Skins;

    void SetSurfaceSpeedRate(float rate) { _surfaceSpeedRate = rate; }
    void SetIsFreeze(bool freeze) { _isFreeze = freeze; }
    /// Screen height ÷ width ≥ 2 (a tall phone): the head's vertical band is lower.
    static bool IsIPX();
    bool IsIPXAtStart() const { return _isIPX; }

    void SelectSkin(int skinId);
    /// A drag of `delta` screen pixels that no widget took.
    void OnDrag(engine::Vector2 delta);
    engine::SurfaceEffector2D* CurrentEffector() const { return _surfaceEffector2D.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

    static void DeclareFields(engine::FieldList<Player>& f);

private:
    void OnPressStart() {}

    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::SurfaceEffector2D> _surfaceEffector2D;
    bool _isMirror = false;
    float _surfaceSpeedRate = 150.0f;
    bool _isFreeze = false;
    bool _isIPX = false;
    engine::Subscription _dragSubscription;
    engine::Subscription _pressStartSubscription;
};
