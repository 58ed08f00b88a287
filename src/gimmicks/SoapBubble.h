#pragma once
// A soap bubble floating inside a fixed box with a frozen wig inside (its first child). It
// drifts at a constant speed, its heading nudged by a random acceleration; touching a side of
// the box stops it dead and turns the acceleration on that axis back inwards. Break bursts it:
// the wig's pieces fall and count again.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Wig;

class SoapBubble : public engine::Component {
public:
    /// The box the bubbles float in, in the bubble's local coordinates.
    static constexpr engine::Vector2 BORDER_MIN{-1.92f, -0.25f};
    static constexpr engine::Vector2 BORDER_MAX{2.42f, 4.17f};
    static constexpr float BURST_HIDE_DELAY = 0.22f;

    bool IsMoving() const { return _isMoving; }
    engine::Vector2 Speed() const { return _speed; }
    float Magnitude() const { return _magnitude; }
    engine::Vector2 AccelerationMin() const { return _accelerationMin; }
    engine::Vector2 AccelerationMax() const { return _accelerationMax; }
    Wig* InnerWig() const;

    void Break();

    void Awake() override;
    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void SetBodiesActive(bool active);

    engine::Vector2 _speed{0.0f, 0.0f};
    float _magnitude = 0.0f;
    engine::Vector2 _accelerationMin{0.0f, 0.0f};
    engine::Vector2 _accelerationMax{0.0f, 0.0f};
    bool _isMoving = true;
};
