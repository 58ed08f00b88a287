/*
 * Drives a UIButton from a component on the same object. Awake hands over the colours, queues the
 * click sound and records the starting colours of the active labels and sprites inside. Each frame
 * Update decides whether presses are allowed, then LateUpdate passes that to the button and tints
 * the recorded children from its target sprite.
 */
#include "src/ui/UIButtonAssistant.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/audio/SEManager.h"
#include "src/scenes/SceneManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(UIButtonAssistant);

void UIButtonAssistant::DeclareFields(engine::FieldList<UIButtonAssistant>& f) { DeclareAssistantFields(f); }

engine::UIButton* UIButtonAssistant::Button() const { return gameObject()->GetComponent<engine::UIButton>(); }

void UIButtonAssistant::Awake() {
    engine::UIButton* button = Button();
    if (button) {
        button->SetDefaultColor(_normalColor);
        button->SetHoverColor(_hoverColor);
        button->SetPressedColor(_pressedColor);
        button->SetDisabledColor(_disabledColor);
        button->SetDuration(_transitionTime);
    } else {
        DebugLog::LogWarning("UIButtonAssistant on '" + gameObject()->Name() + "' has no UIButton beside it");
    }
    AddClickHandler([this] { PlaySE(); });
    // Children are switched on after their parent wakes, so activity is read from the active
    // flags up to this object rather than from the hierarchy state.
    for (engine::UILabel* label : gameObject()->GetComponentsInChildren<engine::UILabel>(true)) {
        // Only widgets active at this moment are recorded; one switched on later is not tinted.
        if (IsActiveWithin(label)) _childLabelList.push_back({label, label->GetColor(), label->EffectColor()});
    }
    for (engine::UISprite* sprite : gameObject()->GetComponentsInChildren<engine::UISprite>(true)) {
        if (IsActiveWithin(sprite)) _childSpriteList.push_back({sprite, sprite->GetColor()});
    }
}

bool UIButtonAssistant::IsActiveWithin(const engine::Component* widget) const {
    if (!widget->Enabled()) return false;
    // Climbs from the widget to this object, checking each own flag including this object's.
    // Reaching the root without meeting this object means the widget lies outside it.
    for (const engine::Transform* t = &widget->transform(); t; t = t->Parent()) {
        if (!t->gameObject()->ActiveSelf()) return false;
        if (t->gameObject() == gameObject()) return true;
    }
    return false;
}

void UIButtonAssistant::AddClickHandler(std::function<void()> action) {
    if (engine::UIButton* button = Button()) button->AddOnClick(engine::EventDelegate(this, std::move(action)));
}

namespace {
// Without a scene manager (a scene opened on its own) no fade can run.
bool SceneFadeRunning() {
    const SceneManager* scenes = SceneManager::CachedInstance();
    // The search runs only while no instance is cached.
    if (!scenes) scenes = engine::Runtime::Current().FindObjectOfType<SceneManager>();
    return scenes && scenes->IsFading();
}
} // namespace

// Overwrites the flag on each call, so a subclass with a further condition must apply it
// afterwards.
void UIButtonAssistant::FollowSceneFade() { _isEnabled = !SceneFadeRunning(); }

void UIButtonAssistant::Update() { FollowSceneFade(); }

void UIButtonAssistant::LateUpdate() {
    engine::UIButton* button = Button();
    if (!button) return;
    // During a fade the disabled colour is the normal one, so buttons stop taking presses without
    // turning dark. It is set before the enabled state, which may make the button use it.
    button->SetDisabledColor(SceneFadeRunning() ? _normalColor : _disabledColor);
    button->SetIsEnabled(_isEnabled);
    UpdateColor();
}

void UIButtonAssistant::UpdateColor() {
    engine::UIButton* button = Button();
    engine::GameObject* target = button ? button->TweenTarget() : nullptr;
    const engine::UISprite* targetSprite = target ? target->GetComponent<engine::UISprite>() : nullptr;
    if (!targetSprite) return;
    const engine::Color c = targetSprite->GetColor();
    for (const ChildLabel& entry : _childLabelList) {
        if (engine::UILabel* label = entry.Label.Get()) {
            // Multiplies the recorded colour, not the current one: a label channel of 0.5 under a
            // button at 0.6 shows 0.3 on every frame, where reusing the result would darken it to
            // 0.18 on the next.
            label->SetColor(entry.InitialLabelColor * c);
            label->SetEffectColor(entry.InitialLabelEffectColor * c);
        }
    }
    for (const ChildSprite& entry : _childSpriteList) {
        if (engine::UISprite* sprite = entry.Sprete.Get()) sprite->SetColor(entry.InitialSpriteColor * c);
    }
}

void UIButtonAssistant::PlaySE() {
    // An action queued ahead of this handler that clears the flag also silences the sound.
    if (!_isEnabled) return;
    if (SEManager* se = SEManager::Instance()) se->PlaySE(_seName, 0.0f, 1.0f, 1.0f);
}
