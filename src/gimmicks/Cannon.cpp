/*
 * Runs a one-shot sequence driven by a countdown. Awake draws the delay and hides the shrunken
 * wig; when Update has counted it down, Launch shows the wig, pushes it, starts its growth and
 * schedules the stop and the release as delayed routines. From then on LateUpdate follows the
 * growth through _lastWigScale, where a positive value means the correction is still running. The
 * wig reference is looked up afresh at each stage.
 */
#include "src/gimmicks/Cannon.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/Body2DExtension.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/DebugLog.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"

WIGDROP_COMPONENT(Cannon);

void Cannon::DeclareFields(engine::FieldList<Cannon>& f) {
    f.Add("_delayMin", &Cannon::_delayMin)
        .Add("_delayMax", &Cannon::_delayMax)
        .Add("_flotaingTimeMin", &Cannon::_flotaingTimeMin)
        .Add("_flotaingTimeMax", &Cannon::_flotaingTimeMax)
        .Add("_wig", &Cannon::_wig)
        .Add("_smokeEffect", &Cannon::_smokeEffect);
}

void Cannon::Awake() {
    _delay = engine::Random::Range(_delayMin, _delayMax);
    if (auto* tween = gameObject()->GetComponent<engine::TweenPosition>()) tween->SetEnabled(false);
    Wig* wig = _wig.Get();
    // Without a wig just the wig's own set-up is skipped: the countdown still runs, and Launch
    // still shows the smoke and plays the sound and the tween.
    if (!wig) {
        DebugLog::LogError("Cannon: no wig to fire");
        return;
    }
    wig->gameObject()->SetActive(false);
    wig->transform().SetLocalScale({START_SCALE, START_SCALE, START_SCALE});
}

void Cannon::Update() {
    // Zero or below doubles as the finished state, so once the countdown has crossed it this guard
    // keeps Launch from running again.
    if (_delay <= 0.0f) return;
    _delay -= engine::Time::DeltaTime();
    if (_delay <= 0.0f) Launch();
}

void Cannon::LateUpdate() {
    Wig* wig = _wig.Get();
    if (!_launched || !wig || _lastWigScale <= 0.0f) return;
    const float scale = wig->transform().LocalScale().x;
    // An unchanged scale needs no correction. At full size it also means the growth is over, and
    // zeroing _lastWigScale switches this method off; below full size the next frame simply looks
    // again.
    if (scale == _lastWigScale) {
        if (scale >= END_SCALE) _lastWigScale = 0.0f;
        return;
    }
    // The pieces fly free of the wig's root, so growing the root would also push every piece
    // away from it (a piece far above the muzzle would shoot off the screen). The root is
    // moved so that the wig grows about the middle of its pieces instead.
    engine::Vector3 centre;
    int n = 0;
    for (const auto& ref : wig->WigFragments()) {
        if (WigFragment* f = ref.Get()) {
            centre = centre + f->transform().Position();
            ++n;
        }
    }
    if (n > 0) {
        centre = centre * (1.0f / static_cast<float>(n));
        const engine::Vector3 root = wig->transform().Position();
        // Works out where the middle was before this frame's growth, then shifts the root by the
        // difference. With the root at height 0, the middle now at 6 and the scale gone from 0.2
        // to 0.3, the middle was at 4, so the root moves down by 2 and the middle is back at 4.
        const engine::Vector3 before = root + (centre - root) * (_lastWigScale / scale);
        wig->transform().SetPosition(root + (before - centre));
    }
    _lastWigScale = scale;
}

void Cannon::Launch() {
    _launched = true;
    if (engine::GameObject* smoke = _smokeEffect.Get()) smoke->SetActive(true);
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_LAUNCH, 0.0f, 1.0f, 1.0f);
    if (auto* tween = gameObject()->GetComponent<engine::TweenPosition>()) tween->SetEnabled(true);
    Wig* wig = _wig.Get();
    if (!wig) return;
    wig->gameObject()->SetActive(true);

    // The first piece that has a body sets the mass for the whole wig. At a mass of 0.25 the
    // upward force becomes 800 * 0.25 = 200, which gives the same acceleration as 800 on a mass of
    // 1.
    float pieceMass = REFERENCE_PIECE_MASS;
    for (const auto& ref : wig->WigFragments()) {
        if (WigFragment* f = ref.Get()) {
            if (engine::Rigidbody2D* body = f->Body()) {
                pieceMass = body->Mass();
                break;
            }
        }
    }
    const float x = engine::Random::Range(-LAUNCH_FORCE_X_RANGE, LAUNCH_FORCE_X_RANGE);
    wig->AddForce(engine::Vector2{x, LAUNCH_FORCE_Y} * (pieceMass / REFERENCE_PIECE_MASS));

    if (auto* grow = engine::TweenScale::Begin(wig->gameObject(), GROW_TIME, {END_SCALE, END_SCALE, END_SCALE})) {
        grow->SetIgnoreTimeScale(false);
        grow->ResetToBeginning();
    }
    // A positive value here turns on the correction in LateUpdate. It is read after the tween is
    // reset, so growth is measured from the scale at the launch.
    _lastWigScale = wig->transform().LocalScale().x;
    _floatingTime = engine::Random::Range(_flotaingTimeMin, _flotaingTimeMax);
    // Both delays count from the launch, so the floating time is added to the stop delay: a
    // floating time of 2 stops the wig at 0.5 seconds and releases it at 2.5. Growth takes 1.5
    // seconds, so the wig is still growing when it stops.
    StartRoutine(ComponentExtentsion::DelayMethod(this, STOP_DELAY, [this] { StopWig(); }));
    StartRoutine(ComponentExtentsion::DelayMethod(this, _floatingTime + STOP_DELAY, [this] { ReleaseWig(); }));
}

void Cannon::StopWig() {
    Wig* wig = _wig.Get();
    if (!wig) return;
    for (engine::Rigidbody2D* body : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
        // Pause has to come before the velocities are zeroed; in the other order the speed meant
        // for the release would already be lost.
        Body2DExtension::Pause(body, body->gameObject());
        // A kinematic body keeps drifting at its speed; the wig is to hang still in the air,
        // and its speed is kept for the release.
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void Cannon::ReleaseWig() {
    Wig* wig = _wig.Get();
    if (!wig) return;
    for (engine::Rigidbody2D* body : wig->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>()) {
        Body2DExtension::Resume(body, body->gameObject());
    }
}

void Cannon::DumpState(nlohmann::json& out) const {
    out["delay"] = _delay;
    out["launched"] = _launched;
    out["floatingTime"] = _floatingTime;
}
