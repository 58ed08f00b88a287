#pragma once
// A ball of energy held between two hands. A wig that falls into it is caught (it no longer
// counts for the riding counter), the ball trembles while it charges, then fires a beam, shakes
// the screen and blasts the wig away.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class ScreenShaker;
class Wig;

class PowerBall : public engine::Component {
public:
    static constexpr float TREMBLE_ANGLE = 20.0f;
    static constexpr float BLAST_FORCE_Y = 3000.0f;
    /// The blast force is meant for hair pieces of this mass (see Cannon).
    static constexpr float REFERENCE_PIECE_MASS = 1.0f;
    static constexpr float SHAKE_TIME = 1.1f;
    static constexpr float EFFECT_TIME = 0.9f;
    static constexpr float DESTROY_DELAY = 0.5f;

    bool IsMoving() const { return _isMoving; }
    float ShockWaveTime() const { return _shockWaveTime; }
    Wig* CaughtWig() const { return _wig.Get(); }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void DumpState(nlohmann::json& out) const override;

    static void DeclareFields(engine::FieldList<PowerBall>& f);

private:
    void Blast();
    void SetHandTweens(bool enabled);
    void SetChildCollidersEnabled(bool enabled, bool solid);

    engine::Ref<engine::GameObject> _hands;
    engine::Ref<engine::GameObject> _shockWave;
    engine::Ref<engine::GameObject> _beam;
    engine::Ref<ScreenShaker> _screenShaker;
    float _shockWaveTimeMin = 0.0f;
    float _shockWaveTimeMax = 0.0f;
    float _shockWaveTime = 0.0f;
    bool _isMoving = false;
    float _angle = 0.0f;
    engine::Ref<Wig> _wig;
};
