#pragma once
// Opens and closes a UI panel with a tween: the object's scale between 0 and 1, or the panel's
// alpha between 0 and 1. A window whose panel is placed with alpha 0 starts closed; a closed
// scale window is opaque but shrunk to nothing, so it pops out of its centre when it opens.
// Tweens run on unscaled time, so windows animate over a paused game.
//
// The game shows and hides its panels by activating their objects; Show and Hide do that
// through the panel's window when it has one (`_openOnEnable` opens the window each time its
// object is switched on, `_hideOnClosed` names the object to switch off once it has closed).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
template <class C>
class FieldList;
class UIPanel;
} // namespace engine

class Window : public engine::Component {
public:
    enum class WindowAnimationType : std::int32_t { Scale = 0, Fade = 1 };

    static void DeclareFields(engine::FieldList<Window>& f);

    WindowAnimationType AnimationType = WindowAnimationType::Scale;

    bool IsOpen() const { return _isOpen; }
    void Open();
    void Close();
    /// Closed at once, without a tween.
    void SoonClose();

    void Awake() override;
    void OnEnable() override;

    float AnimationTime() const { return _windowAnimationTime; }

    /// Switches `object` on; a window on it or below it that is closed opens.
    static void Show(engine::GameObject* object);
    /// Closes the window that hides `object` when it has closed, or switches `object` off at once.
    static void Hide(engine::GameObject* object);
    /// Show or Hide.
    static void SetShown(engine::GameObject* object, bool shown);

private:
    engine::UIPanel* Panel() const;
    static Window* WindowOf(engine::GameObject* object);
    void HideTarget();

    bool _isOpen = false;
    float _windowAnimationTime = 0.15f;
    float _windowOpenDelayTime = 0.0f;
    float _windowCloseDelayTime = 0.0f;
    bool _openOnEnable = false;
    engine::Ref<engine::GameObject> _hideOnClosed;
};
