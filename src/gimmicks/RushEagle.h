#pragma once
// A rushing eagle: every loose object it sweeps through (a collider on a child of a body) stops
// colliding and is knocked away to the left, alternately upwards and downwards. Wigs are never
// knocked.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}

class RushEagle : public engine::Component {
public:
    static constexpr float KNOCK_FORCE_X = -700.0f;
    static constexpr float KNOCK_FORCE_Y = 400.0f;
    static constexpr float KNOCKED_GRAVITY_SCALE = 3.0f;

    int HitCount() const { return _hitCount; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void DumpState(nlohmann::json& out) const override;

private:
    int _hitCount = 0;
    // Turning a collider into a sensor makes its contact begin again while it still overlaps;
    // an object is knocked once.
    std::vector<engine::Ref<engine::Rigidbody2D>> _knocked;
};
