#pragma once
// The black overlay of a scene move. Runs on unscaled time, so a move started from a paused game
// (time scale 0) still darkens in SCENE_FADE_TIME. Lives beside SceneManager on its object.
#include "engine/core/Component.h"

class FadeTransition : public engine::Component {
public:
    enum class Status : int { FadeOutWait = 0, FadeOut = 1, FadeInWait = 2, FadeIn = 3 };

    /// Starts darkening from opacity 0.
    void FadeOut();
    /// Starts brightening from the current opacity.
    void FadeIn();

    Status GetStatus() const { return _status; }
    /// Opacity of the overlay; not clamped, so a fade may end slightly beyond 0 or 1.
    float FadeAlpha() const { return _fadeAlpha; }
    /// The overlay is drawn (from the start of a move until the screen is bright again).
    bool IsFading() const { return _isFading; }

    void Update() override;
    void OnOverlay() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void FadeOutEnd();
    void FadeInEnd();

    Status _status = Status::FadeOutWait;
    float _fadeAlpha = 0.0f;
    bool _isFading = false;
};
