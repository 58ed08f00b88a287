#pragma once
// Shakes the view from the moment its object is first enabled (unless the player asked for
// reduced motion: then the shake is only heard): a second camera takes over from
// the main camera and jitters, and the background jitters with it, until Stop. With
// `_needToPlaySE` the shake rumbles, falls silent while the game is paused and ends with the game.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

class ScreenShaker : public engine::Component {
public:
    static constexpr float SHAKE_PERIOD = 0.01f;
    static constexpr float HIDDEN_CAMERA_DEPTH = -100.0f;
    static constexpr float MAIN_CAMERA_DEPTH = 0.0f;

    bool IsShaking() const { return _isShaking; }

    /// Ends the shake: the main camera shows the stage again and the background comes to rest.
    void Stop();

    void OnEnable() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

    static void DeclareFields(engine::FieldList<ScreenShaker>& f);

private:
    void OnGameEnd(bool isClear);
    void OnGamePause(bool paused);
    void Unsubscribe();

    engine::Ref<engine::GameObject> _shakeCamera;
    engine::Ref<engine::GameObject> _back;
    bool _needToPlaySE = false;
    bool _begun = false;
    bool _isShaking = false;
    engine::Subscription _endSubscription;
    engine::Subscription _pauseSubscription;
};
