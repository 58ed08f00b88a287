/*
 * Animates a panel open or shut and switches its object off once it has closed. Awake reads the
 * starting state from the panel's alpha, and OnEnable may then open the window. The static methods
 * look up the window that belongs to an object and choose between a tween and plain activation.
 * The open flag changes when a tween starts, not when it ends, so a window still shrinking already
 * counts as closed.
 */
#include "src/ui/Window.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(Window);
WIGDROP_UI_METHOD(Window, Open);
WIGDROP_UI_METHOD(Window, Close);
WIGDROP_UI_METHOD(Window, SoonClose);

void Window::DeclareFields(engine::FieldList<Window>& f) {
    f.AddEnum("AnimationType", &Window::AnimationType, {{"Scale", 0}, {"Fade", 1}})
        .Add("_windowAnimationTime", &Window::_windowAnimationTime)
        .Add("_windowOpenDelayTime", &Window::_windowOpenDelayTime)
        .Add("_windowCloseDelayTime", &Window::_windowCloseDelayTime)
        .Add("_openOnEnable", &Window::_openOnEnable)
        .Add("_hideOnClosed", &Window::_hideOnClosed);
}

engine::UIPanel* Window::Panel() const { return gameObject()->GetComponent<engine::UIPanel>(); }

void Window::Awake() {
    engine::UIPanel* panel = Panel();
    if (!panel) {
        DebugLog::LogWarning("Window on '" + gameObject()->Name() + "' has no UIPanel");
        return;
    }
    _isOpen = panel->Alpha() != 0.0f;
    // A closed scale window trades alpha 0 for scale 0, because its opening tween changes only the
    // scale and would otherwise leave the panel transparent.
    if (!_isOpen && AnimationType == WindowAnimationType::Scale) {
        panel->SetAlpha(1.0f);
        transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
}

void Window::OnEnable() {
    // A window whose object was switched off while open keeps its flag, so it does not replay the
    // opening.
    if (_openOnEnable && !_isOpen) Open();
}

void Window::Open() {
    switch (AnimationType) {
    case WindowAnimationType::Scale:
        if (auto* t = engine::TweenScale::Begin(gameObject(), _windowAnimationTime, {1.0f, 1.0f, 1.0f})) {
            t->SetDelay(_windowOpenDelayTime);
        }
        break;
    case WindowAnimationType::Fade:
        if (auto* t = engine::TweenAlpha::Begin(gameObject(), _windowAnimationTime, 1.0f))
            t->SetDelay(_windowOpenDelayTime);
        break;
    }
    _isOpen = true;
}

void Window::Close() {
    engine::UITweener* tween = nullptr;
    switch (AnimationType) {
    case WindowAnimationType::Scale:
        tween = engine::TweenScale::Begin(gameObject(), _windowAnimationTime, {0.0f, 0.0f, 0.0f});
        break;
    case WindowAnimationType::Fade: tween = engine::TweenAlpha::Begin(gameObject(), _windowAnimationTime, 0.0f); break;
    }
    _isOpen = false;
    if (!tween) {
        HideTarget();
        return;
    }
    tween->SetDelay(_windowCloseDelayTime);
    // A tween that has nothing left to do (zero time) has already finished.
    if (!tween->Enabled()) {
        HideTarget();
        return;
    }
    // Opening again restarts the tween without this handler, so a reopened window stays up.
    tween->SetOnFinished(engine::EventDelegate(this, [this] { HideTarget(); }));
}

void Window::SoonClose() {
    switch (AnimationType) {
    case WindowAnimationType::Scale:
        // A tween still running would write over the closed scale on its next step, so it is
        // stopped first.
        if (auto* t = gameObject()->GetComponent<engine::TweenScale>()) t->SetEnabled(false);
        transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        break;
    case WindowAnimationType::Fade:
        if (auto* t = gameObject()->GetComponent<engine::TweenAlpha>()) t->SetEnabled(false);
        if (engine::UIPanel* panel = Panel()) panel->SetAlpha(0.0f);
        break;
    }
    _isOpen = false;
    HideTarget();
}

void Window::HideTarget() {
    if (engine::GameObject* target = _hideOnClosed.Get()) target->SetActive(false);
}

// Searches inactive children too, since the object may be off. A nested window that neither sits
// on the object nor hides it is passed over, so an inner panel's window is not mistaken for this
// one's. The object must not be null.
Window* Window::WindowOf(engine::GameObject* object) {
    for (Window* w : object->GetComponentsInChildren<Window>(true)) {
        if (w->_hideOnClosed.Get() == object || w->gameObject() == object) return w;
    }
    return nullptr;
}

void Window::Show(engine::GameObject* object) {
    if (!object) return;
    // Read before activation: an object that was off leaves the opening to OnEnable, which
    // respects _openOnEnable.
    const bool wasShown = object->ActiveInHierarchy();
    object->SetActive(true);
    // Switching on opens a window by itself; one that is closing while still shown opens here.
    Window* window = WindowOf(object);
    if (wasShown && window && !window->IsOpen()) window->Open();
}

void Window::Hide(engine::GameObject* object) {
    if (!object) return;
    Window* window = WindowOf(object);
    // The tween route needs a window that will switch this very object off, and both objects
    // active so that the tween can run. Otherwise the object is switched off directly.
    if (window && window->_hideOnClosed.Get() == object && object->ActiveInHierarchy() &&
        window->gameObject()->ActiveInHierarchy()) {
        // A window already closing is left alone; restarting the tween would only delay its end,
        // when HideTarget switches the object off.
        if (window->IsOpen()) window->Close();
        return;
    }
    object->SetActive(false);
}

void Window::SetShown(engine::GameObject* object, bool shown) {
    if (shown) {
        Show(object);
    } else {
        Hide(object);
    }
}
