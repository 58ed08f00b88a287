/*
 * Swaps cameras by depth and runs two position tweens while the shake lasts. OnEnable sets
 * everything up once and, when sound is wanted, subscribes to the game's end and pause events.
 * Stop undoes the visible changes and the sound, while OnDestroy covers an object that goes before
 * Stop was called. The shaking flag ties these together: it decides whether a pause touches the
 * sound and whether OnDestroy has anything to restore.
 */
#include "src/gimmicks/ScreenShaker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/UserSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(ScreenShaker);

void ScreenShaker::DeclareFields(engine::FieldList<ScreenShaker>& f) {
    f.Add("_shakeCamera", &ScreenShaker::_shakeCamera)
        .Add("_back", &ScreenShaker::_back)
        .Add("_needToPlaySE", &ScreenShaker::_needToPlaySE);
}

namespace {
// Begin is given only the end point, so the start is set afterwards, and the reset comes last to
// make the tween begin from that start. Time scale is respected, so the jitter follows game time.
void JitterBetween(engine::GameObject* object, engine::Vector3 from, engine::Vector3 to) {
    if (!object) return;
    auto* tween = engine::TweenPosition::Begin(object, ScreenShaker::SHAKE_PERIOD, to);
    tween->from = from;
    tween->SetStyle(engine::UITweener::Style::PingPong);
    tween->SetIgnoreTimeScale(false);
    tween->ResetToBeginning();
}
} // namespace

void ScreenShaker::OnEnable() {
    // This flag is never cleared: enabling the object again neither restarts a shake nor
    // subscribes twice.
    if (_begun) return;
    _begun = true;
    _isShaking = true;
    // With reduced motion the quake is only heard: the view stays still.
    if (!engine::UserSettings::ReducedMotion()) {
        // The main camera lives in the game scene, not beside the shaker: it is looked up now.
        if (engine::Camera* main = engine::Camera::Main()) main->SetDepth(HIDDEN_CAMERA_DEPTH);
        if (engine::GameObject* camera = _shakeCamera.Get()) camera->SetActive(true);
        JitterBetween(_back.Get(), {-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        JitterBetween(_shakeCamera.Get(), {-0.5f, 0.0f, -5.0f}, {0.5f, 0.0f, -5.0f});
    }
    if (!_needToPlaySE) return;
    if (SEManager* se = SEManager::Instance()) se->PlayLoop(AudioName::SE_QUAKE);
    if (GameManager* gm = GameManager::Instance()) {
        // The handlers hold a reference they check on each call rather than a bare pointer, so an
        // event that outlives the shaker does nothing.
        engine::Ref<ScreenShaker> self(this);
        _endSubscription = gm->OnGameEnd.Add([self](bool isClear) {
            if (ScreenShaker* s = self.Get()) s->OnGameEnd(isClear);
        });
        _pauseSubscription = gm->OnGamePause.Add([self](bool paused) {
            if (ScreenShaker* s = self.Get()) s->OnGamePause(paused);
        });
    }
}

// Leaves the subscriptions in place; a later pause event is then ignored because the shaking flag
// is already down.
void ScreenShaker::Stop() {
    _isShaking = false;
    engine::GameObject* camera = _shakeCamera.Get();
    if (camera) {
        if (auto* c = camera->GetComponent<engine::Camera>()) c->SetDepth(HIDDEN_CAMERA_DEPTH);
    }
    // The depth returns to a fixed constant, not to a value remembered from before the shake.
    if (engine::Camera* main = engine::Camera::Main()) main->SetDepth(MAIN_CAMERA_DEPTH);
    if (camera) camera->SetActive(false);
    if (engine::GameObject* back = _back.Get()) {
        back->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* tween = back->GetComponent<engine::TweenPosition>()) {
            tween->SetEnabled(false);
            engine::Runtime::Current().Destroy(tween);
        }
    }
    if (_needToPlaySE) {
        if (SEManager* se = SEManager::Instance()) se->StopSE(AudioName::SE_QUAKE);
    }
}

void ScreenShaker::OnGameEnd(bool) {
    Stop();
    Unsubscribe();
}

void ScreenShaker::OnGamePause(bool paused) {
    // Without this check, resuming the game after Stop would start the rumble again.
    if (!_isShaking) return;
    SEManager* se = SEManager::Instance();
    if (!se) return;
    if (paused) {
        se->StopSE(AudioName::SE_QUAKE);
    } else {
        se->PlayLoop(AudioName::SE_QUAKE);
    }
}

void ScreenShaker::Unsubscribe() {
    _endSubscription.Reset();
    _pauseSubscription.Reset();
}

void ScreenShaker::OnDestroy() {
    Unsubscribe();
    // Going with the stage scene mid-shake must not leave the main camera hidden behind a
    // camera that no longer exists.
    if (_isShaking) {
        if (engine::Camera* main = engine::Camera::Main()) main->SetDepth(MAIN_CAMERA_DEPTH);
        if (_needToPlaySE) {
            if (SEManager* se = SEManager::Instance()) se->StopSE(AudioName::SE_QUAKE);
        }
        _isShaking = false;
    }
}

void ScreenShaker::DumpState(nlohmann::json& out) const { out["shaking"] = _isShaking; }
