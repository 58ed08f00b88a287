#pragma once
// The common base of every button behaviour. It sits beside a UIButton on the same object: it
// sets the button's state colours, plays the click sound, tints the labels and sprites inside
// the button with the button's own colour, and switches the button off while a scene fade runs.
//
// Subclasses add one press action. Override Awake and call UIButtonAssistant::Awake first, then
// AddClickHandler, so the click sound is queued before the action (the sound and vibration
// toggles do it the other way round, so the sound follows the new setting). Override Update to
// change the per-frame enabling; LateUpdate pushes IsEnabled into the button after every frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/core/AudioName.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
template <class C>
class FieldList;
} // namespace engine

class UIButtonAssistant : public engine::Component {
public:
    struct ChildLabel {
        engine::Ref<engine::UILabel> Label;
        engine::Color InitialLabelColor;
        engine::Color InitialLabelEffectColor;
    };
    struct ChildSprite {
        engine::Ref<engine::UISprite> Sprete;
        engine::Color InitialSpriteColor;
    };

    static void DeclareFields(engine::FieldList<UIButtonAssistant>& f);
    /// The base's scene fields, for the field lists of subclasses (UIButtonAssistantFields.h).
    template <class C>
    static void DeclareAssistantFields(engine::FieldList<C>& f);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    /// The click handler: plays the click sound while the button takes presses.
    void PlaySE();

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool enabled) { _isEnabled = enabled; }
    /// The button widget on the same object (null if there is none).
    engine::UIButton* Button() const;

    const std::vector<ChildLabel>& ChildLabels() const { return _childLabelList; }
    const std::vector<ChildSprite>& ChildSprites() const { return _childSpriteList; }
    engine::Color NormalColor() const { return _normalColor; }
    engine::Color DisabledColor() const { return _disabledColor; }
    const std::string& SeName() const { return _seName; }

protected:
    /// On an active object at or below this one (by the objects' own flags), and enabled.
    bool IsActiveWithin(const engine::Component* widget) const;
    /// Appends `action` to the button's click handlers; it is skipped once this component is gone.
    void AddClickHandler(std::function<void()> action);
    /// Tints the child labels and sprites with the colour of the button's tween target sprite.
    void UpdateColor();
    /// The base per-frame step: enabled exactly while no scene fade runs.
    void FollowSceneFade();

    bool _isEnabled = true;
    engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _hoverColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _pressedColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Color _disabledColor{0.4f, 0.4f, 0.4f, 1.0f};
    std::string _seName = AudioName::SE_BUTTON;
    float _transitionTime = 0.05f;
    std::vector<ChildLabel> _childLabelList;
    std::vector<ChildSprite> _childSpriteList;
};
