#pragma once
// The UI sandbox scene's small bit of behaviour: counts button clicks, shows the slider's
// value (and drives a progress bar with it) and plays a tween sequence on demand.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
template <class C>
class FieldList;
class UILabel;
class UIProgressBar;
class UISlider;
} // namespace engine

class UISandboxReadout : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<UISandboxReadout>& f);
    void Start() override;

    void CountClick();
    void OnSliderChange();
    void PlaySequence();

private:
    engine::Ref<engine::UISlider> _slider;
    engine::Ref<engine::UIProgressBar> _progress;
    engine::Ref<engine::UILabel> _valueLabel;
    engine::Ref<engine::UILabel> _clickLabel;
    engine::Ref<engine::GameObject> _sequenceTarget;
    int _clicks = 0;
};
