/*
 * Links the widgets of a test scene to three methods registered through WIGDROP_UI_METHOD. Clicks
 * and slider changes end up as label text, and the sequence animates one target object. Widgets
 * that are not set are skipped.
 */
#include "src/debug/UISandboxReadout.h"

#include <cstdio>

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"

WIGDROP_COMPONENT(UISandboxReadout);
WIGDROP_UI_METHOD(UISandboxReadout, CountClick);
WIGDROP_UI_METHOD(UISandboxReadout, OnSliderChange);
WIGDROP_UI_METHOD(UISandboxReadout, PlaySequence);

void UISandboxReadout::DeclareFields(engine::FieldList<UISandboxReadout>& f) {
    f.Add("_slider", &UISandboxReadout::_slider)
        .Add("_progress", &UISandboxReadout::_progress)
        .Add("_valueLabel", &UISandboxReadout::_valueLabel)
        .Add("_clickLabel", &UISandboxReadout::_clickLabel)
        .Add("_sequenceTarget", &UISandboxReadout::_sequenceTarget);
}

// Shows the slider's starting value before any change has been reported.
void UISandboxReadout::Start() { OnSliderChange(); }

void UISandboxReadout::CountClick() {
    ++_clicks;
    if (!_clickLabel) return;
    // The button's name is added when there is a current button, as in "Clicks: 3 (Play)";
    // otherwise the count stands alone.
    const engine::UIButton* b = engine::UIButton::Current();
    _clickLabel->SetText("Clicks: " + std::to_string(_clicks) + (b ? " (" + b->gameObject()->Name() + ")" : ""));
}

void UISandboxReadout::OnSliderChange() {
    if (!_slider) return;
    const float v = _slider->Value();
    if (_valueLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "Slider %.2f", v);
        _valueLabel->SetText(text);
    }
    if (_progress) _progress->Set(v, false);
}

void UISandboxReadout::PlaySequence() {
    engine::GameObject* target = _sequenceTarget.Get();
    if (!target) return;
    // Completes a sequence that is still running before home is read. Read halfway through the
    // rise, home would be 20 units too high, and repeated presses would make the target creep
    // upwards.
    engine::DOTween::Kill(target, true);
    const engine::Vector3 home = target->transform().LocalPosition();
    auto seq = engine::DOTween::Sequence();
    // Join runs a tween beside the one appended before it, so the steps last 0.2, 0.3 and 0.25 s,
    // 0.75 s in all. SetTarget lets the Kill above find the sequence on the next press.
    seq->Append(engine::DOTween::DOLocalMove(target, home + engine::Vector3{0, 40, 0}, 0.2f))
        .Join(engine::DOTween::DOScale(target, 1.3f, 0.2f))
        .Append(engine::DOTween::DOLocalRotate(target, {0, 0, 180}, 0.3f))
        .Append(engine::DOTween::DOLocalMove(target, home, 0.25f)->SetEase(engine::Ease::OutBounce).shared_from_this())
        .Join(engine::DOTween::DOScale(target, 1.0f, 0.25f))
        .Join(engine::DOTween::DOLocalRotate(target, {0, 0, 0}, 0.25f))
        .SetUpdate(true)
        .SetTarget(target);
}
