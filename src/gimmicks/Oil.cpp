/*
 * Runs a timed sequence on a bottle: hold the head, tip, pour, slide away. Awake sets the starting
 * state and hooks OnTipOver to the rotation tween; OnTipOver starts the pouring effects and loads
 * _flowingTime, which Update counts down until SlideAway ends the scene. The head frozen in Awake
 * is released in SlideAway, so the tip tween has to finish before the player can move.
 */
#include "src/gimmicks/Oil.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/DebugLog.h"
#include "src/game/Player.h"

WIGDROP_COMPONENT(Oil);

void Oil::DeclareFields(engine::FieldList<Oil>& f) {
    f.Add("_oilEffect", &Oil::_oilEffect)
        .Add("_cap", &Oil::_cap)
        .Add("_gelTween", &Oil::_gelTween)
        .Add("_tweenRotation", &Oil::_tweenRotation)
        .Add("_player", &Oil::_player);
}

namespace {
Player* HeadOf(engine::GameObject* object) { return object ? object->GetComponent<Player>() : nullptr; }
} // namespace

void Oil::Awake() {
    if (engine::TweenAlpha* gel = _gelTween.Get()) {
        gel->SetEnabled(false);
        if (auto* sprite = gel->gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    if (engine::GameObject* cap = _cap.Get()) {
        if (auto* body = cap->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (Player* head = HeadOf(_player.Get())) {
        // The higher rate outlasts the pouring: SlideAway lifts the freeze but leaves the rate
        // alone.
        head->SetSurfaceSpeedRate(OILED_SURFACE_SPEED_RATE);
        head->SetIsFreeze(true);
    } else {
        DebugLog::LogWarning("Oil: no head to hold");
    }
    if (engine::TweenRotation* tip = _tweenRotation.Get()) {
        tip->SetOnFinished(engine::EventDelegate(this, [this] { OnTipOver(); }));
    } else {
        DebugLog::LogWarning("Oil: no tip-over tween");
    }
}

void Oil::OnTipOver() {
    if (auto* tip = gameObject()->GetComponent<engine::TweenRotation>()) engine::Runtime::Current().Destroy(tip);
    if (engine::GameObject* cap = _cap.Get()) {
        if (auto* body = cap->GetComponent<engine::Rigidbody2D>()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
            body->AddForce(CAP_FORCE);
        }
        // Moved up to the bottle's parent, the cap is no longer carried along when SlideAway moves
        // the bottle.
        cap->transform().SetParent(transform().Parent(), true);
    }
    if (engine::GameObject* effect = _oilEffect.Get()) effect->SetActive(true);
    _flowingTime = FLOWING_TIME;
    SEManager* se = SEManager::Instance();
    if (se) se->PlaySE(AudioName::SE_CAP, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < OIL_SOUND_NUM; ++i) {
        // The sounds are spaced evenly: the first is due at 0.3, the last at 0.3 + 0.15 * 19 =
        // 3.15, just before the bottle starts to move at about 3.3.
        StartRoutine(ComponentExtentsion::DelayMethod(this, OIL_SOUND_FIRST + OIL_SOUND_SPAN * static_cast<float>(i), [] {
            if (SEManager* s = SEManager::Instance()) s->PlaySE(AudioName::SE_OIL, 0.0f, 1.0f, 1.0f);
        }));
    }
    if (engine::TweenAlpha* gel = _gelTween.Get()) {
        gel->SetEnabled(true);
        gel->ResetToBeginning();
        gel->PlayForward();
    }
}

void Oil::Update() {
    // Zero means idle, both before the tip-over and after the pouring. The clamp below lands on
    // exactly 0, which makes these equality tests valid and lets SlideAway run once.
    if (gameObject()->GetComponent<engine::TweenPosition>() || _flowingTime == 0.0f) return;
    _flowingTime = std::max(0.0f, _flowingTime - engine::Time::DeltaTime());
    if (_flowingTime == 0.0f) SlideAway();
}

void Oil::SlideAway() {
    // Freed before the tween is made, so the head can move even if no slide comes about.
    if (Player* head = HeadOf(_player.Get())) head->SetIsFreeze(false);
    const engine::Vector3 from = transform().LocalPosition();
    engine::TweenPosition* slide = engine::TweenPosition::Begin(gameObject(), SLIDE_TIME, from + engine::Vector3{SLIDE_DISTANCE, 0.0f, 0.0f});
    if (!slide) return;
    // The start is set to the resting place explicitly, and the reset comes after all settings so
    // that the slide plays from there with its delay.
    slide->from = from;
    slide->SetDelay(SLIDE_DELAY);
    slide->SetIgnoreTimeScale(false);
    slide->ResetToBeginning();
    slide->PlayForward();
}
