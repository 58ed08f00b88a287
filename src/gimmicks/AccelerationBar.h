#pragma once
// A bar that multiplies the velocity of every wig piece resting on it, step after step: a rate
// above 1 speeds the piece up, below 1 brakes it.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class AccelerationBar : public engine::Component {
public:
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<AccelerationBar>& f);

private:
    float _accelerationRate = 1.0f;
};
