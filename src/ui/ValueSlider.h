#pragma once
// A labelled slider for a number between Min and Max with a fixed number of decimals. The
// toolkit's slider runs from 0 to 1; this maps it onto the range, rounds the value (half to
// even, in double precision) and shows it with digit grouping in the current number format.
//
// Bind the slider's onChange to OnSliderChange in the scene; code sets values with SetValue,
// which moves the slider without raising its change handlers.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
template <class C>
class FieldList;
class UILabel;
class UISlider;
} // namespace engine

class ValueSlider : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<ValueSlider>& f);

    std::string Title = "Title";
    float Min = 0.0f;
    float Max = 1.0f;
    int Decimal = 2;
    engine::Ref<engine::UILabel> LblTitle;
    engine::Ref<engine::UILabel> LblValue;
    engine::Ref<engine::UISlider> Slider;
    /// Raised with the new value when a change is to be notified.
    engine::Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value, bool notify = false);
    /// The slider moved: the value at its position, notified.
    void OnSliderChange();

    void Awake() override;

    /// `value` clamped to [min, max] and rounded to `decimals` digits, half to even.
    static float Round(float value, float min, float max, int decimals);

private:
    float _value = 0.0f;
};
