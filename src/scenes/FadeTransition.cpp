/*
 * Drives a black overlay through four states. FadeOut() starts it, Update raises the opacity, and
 * FadeOutEnd tells the SceneManager on the same object. The screen then stays black in FadeInWait
 * until FadeIn() is called. Once it is bright again _isFading drops, and Update and OnOverlay do
 * nothing until the next FadeOut().
 */
#include "src/scenes/FadeTransition.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "src/core/ValueData.h"
#include "src/scenes/SceneManager.h"

WIGDROP_COMPONENT(FadeTransition);

void FadeTransition::FadeOut() {
    _fadeAlpha = 0.0f;
    _isFading = true;
    _status = Status::FadeOut;
}

// Does not set _isFading, so it has an effect only during a move begun by FadeOut(); on an idle
// overlay the status changes but nothing moves.
void FadeTransition::FadeIn() { _status = Status::FadeIn; }

void FadeTransition::Update() {
    if (!_isFading) return;
    // The part of the full range that this frame covers: with a fade time of 0.5 s, a frame of 0.1
    // s moves the opacity by 0.2.
    const float step = engine::Time::UnscaledDeltaTime() / ValueData::SCENE_FADE_TIME;
    if (_status == Status::FadeOut) {
        if (_fadeAlpha != 1.0f) {
            _fadeAlpha += step;
            if (_fadeAlpha >= 1.0f) FadeOutEnd();
        }
    } else if (_status == Status::FadeIn) {
        if (_fadeAlpha != 0.0f) {
            _fadeAlpha -= step;
            if (_fadeAlpha <= 0.0f) FadeInEnd();
        }
    }
}

void FadeTransition::FadeOutEnd() {
    // Set before the call, so that a FadeIn() made from within SceneManager::FadeOutEnd is not
    // overwritten. It also keeps Update from ending the same fade twice.
    _status = Status::FadeInWait;
    if (SceneManager* scenes = gameObject()->GetComponent<SceneManager>()) scenes->FadeOutEnd();
}

void FadeTransition::FadeInEnd() {
    _isFading = false;
    _status = Status::FadeOutWait;
}

void FadeTransition::OnOverlay() {
    if (!_isFading) return;
    // A plain filled rectangle stands in for the stretched 32×32 black texture: it is always
    // tinted pure black, so only the opacity shows.
    const float alpha = _fadeAlpha < 0.0f ? 0.0f : (_fadeAlpha > 1.0f ? 1.0f : _fadeAlpha);
    // The size is read at each draw, so the overlay follows a change of screen size during a fade.
    engine::Overlay::DrawRect({0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())},
                              engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

void FadeTransition::DumpState(nlohmann::json& out) const {
    out["status"] = static_cast<int>(_status);
    out["fadeAlpha"] = _fadeAlpha;
    out["isFading"] = _isFading;
}
