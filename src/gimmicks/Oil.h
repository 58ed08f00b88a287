#pragma once
// An oil bottle over the head. The head is held still until the bottle's rotation tween has
// tipped it over; then the cap flies off, oil pours for FLOWING_TIME seconds (with its glugs and
// a film fading in over the dome), the head is set free and the bottle slides off to the right.
// From the start the head drives its surface harder (an oiled dome).
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class TweenAlpha;
class TweenRotation;
} // namespace engine

class Oil : public engine::Component {
public:
    static constexpr float OILED_SURFACE_SPEED_RATE = 200.0f;
    static constexpr float FLOWING_TIME = 3.0f;
    static constexpr engine::Vector2 CAP_FORCE{50.0f, -500.0f};
    static constexpr int OIL_SOUND_NUM = 20;
    static constexpr float OIL_SOUND_FIRST = 0.3f;
    static constexpr float OIL_SOUND_SPAN = 0.15f;
    static constexpr float SLIDE_DISTANCE = 10.0f;
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float SLIDE_DELAY = 0.3f;

    float FlowingTime() const { return _flowingTime; }

    void Awake() override;
    void Update() override;

    static void DeclareFields(engine::FieldList<Oil>& f);

private:
    void OnTipOver();
    void SlideAway();

    engine::Ref<engine::GameObject> _oilEffect;
    engine::Ref<engine::GameObject> _cap;
    engine::Ref<engine::TweenAlpha> _gelTween;
    engine::Ref<engine::TweenRotation> _tweenRotation;
    engine::Ref<engine::GameObject> _player;
    float _flowingTime = 0.0f;
};
