/*
 * Runs a decoy through fixed stages in Update: wait, come down to `_fallPoint`, then walk and
 * flash until the wig is let go. Each stage returns early, so the countdown for the wig starts
 * only after the landing. Brief flashes and the last fading one share the same sprite, and
 * `_flashFade` above zero marks that the fade owns it.
 */
#include "src/gimmicks/DummyPlayer.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/UserSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/ProbabilityCalclator.h"
#include "src/core/TransformExtension.h"

WIGDROP_COMPONENT(DummyPlayer);

namespace {
void PlayFlashSound() {
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_FLASH, 0.0f, 1.0f, 1.0f);
}
} // namespace

void DummyPlayer::DeclareFields(engine::FieldList<DummyPlayer>& f) {
    f.Add("_wig", &DummyPlayer::_wig)
        .Add("_delayMin", &DummyPlayer::_delayMin)
        .Add("_delayMax", &DummyPlayer::_delayMax)
        .Add("_fallSpeed", &DummyPlayer::_fallSpeed)
        .Add("_fallPoint", &DummyPlayer::_fallPoint)
        .Add("_separateDelay", &DummyPlayer::_separateDelay)
        .Add("_flash", &DummyPlayer::_flash);
}

void DummyPlayer::Awake() {
    if (engine::GameObject* wig = _wig.Get()) {
        for (engine::Rigidbody2D* body : wig->GetComponentsInChildren<engine::Rigidbody2D>()) {
            _wigBodyList.emplace_back(body);
            // Kinematic bodies are not moved by gravity or forces, so the wig stays on the head
            // until TakeOffWig sets them free.
            body->SetIsKinematic(true);
        }
    }
    _delay = engine::Random::Range(_delayMin, _delayMax);
    const float x = engine::Random::Range(-WALK_LIMIT, WALK_LIMIT);
    TransformExtension::setPositionX(transform(), x);
    // It first walks towards the centre.
    _moveSpeed = x > 0.0f ? -WALK_SPEED : WALK_SPEED;
}

void DummyPlayer::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_flashFade > 0.0f) {
        _flashFade = std::max(0.0f, _flashFade - dt);
        SetFlashAlpha(_flashFade / FLASH_FADE_TIME);
    }
    _delay -= dt;
    if (_delay > 0.0f) return;

    const engine::Vector3 p = transform().Position();
    if (p.y > _fallPoint) {
        // A `_fallSpeed` of 0.05 gives 60 * 0.05 = 3 units per second. Stopping exactly at
        // `_fallPoint` makes the test above fail on the next frame, and walking begins.
        TransformExtension::setPositionY(transform(), std::max(p.y - FALL_RATE * _fallSpeed * dt, _fallPoint));
        return;
    }

    // Drawn once per walking frame. No new flash may start after the countdown has ended, because
    // Flash zeroes `_flashFade` and would cut the last fade short.
    if (ProbabilityCalclator::DetectFromPercent(FLASH_PERCENT) && _separateDelay > 0.0f) Flash();

    const float x = std::clamp(p.x + _moveSpeed * dt, -WALK_LIMIT, WALK_LIMIT);
    TransformExtension::setPositionX(transform(), x);
    // The exact comparison works because clamp returns the limit itself: from 0.99, a step of 0.03
    // gives 1.02, is clamped to 1.0 and turns the walk round.
    if (x == -WALK_LIMIT || x == WALK_LIMIT) _moveSpeed = -_moveSpeed;

    _separateDelay -= dt;
    if (_separateDelay > 0.0f || !_wig) return;
    TakeOffWig();
}

void DummyPlayer::SetFlashAlpha(float alpha) {
    // With reduced motion the camera flashes are only heard.
    if (engine::UserSettings::ReducedMotion()) alpha = 0.0f;
    if (engine::SpriteRenderer* flash = _flash.Get()) flash->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void DummyPlayer::Flash() {
    PlayFlashSound();
    SetFlashAlpha(1.0f);
    _flashFade = 0.0f;
    StartRoutine(ComponentExtentsion::DelayMethod(this, FLASH_TIME, [this] {
        // The wig may come off within these 0.08 s; the fade then controls the alpha and must not
        // be blanked here.
        if (_flashFade <= 0.0f) SetFlashAlpha(0.0f);
    }));
}

// Update calls this only while `_wig` is set, so the pointer is used below without a null test.
// Clearing `_wig` at the end makes it happen once.
void DummyPlayer::TakeOffWig() {
    for (const auto& ref : _wigBodyList) {
        if (engine::Rigidbody2D* body = ref.Get()) body->SetIsKinematic(false);
    }
    PlayFlashSound();
    SetFlashAlpha(1.0f);
    _flashFade = FLASH_FADE_TIME;
    engine::GameObject* wig = _wig.Get();
    wig->transform().SetParent(transform().Parent(), true);
    _wig = nullptr;
}
