/*
 * Keeps a rounded number, its label and a slider position in step. Both code and slider movements
 * end in SetValue, which rounds first, then updates the label and slider, and raises the event
 * last. Listeners therefore see widgets that already match the value.
 */
#include "src/ui/ValueSlider.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"

WIGDROP_COMPONENT(ValueSlider);
WIGDROP_UI_METHOD(ValueSlider, OnSliderChange);

namespace {
// Beyond 15 decimals a double has no digits left to round.
constexpr int MAX_DECIMALS = 15;
} // namespace

void ValueSlider::DeclareFields(engine::FieldList<ValueSlider>& f) {
    f.Add("Title", &ValueSlider::Title)
        .Add("Min", &ValueSlider::Min)
        .Add("Max", &ValueSlider::Max)
        .Add("Decimal", &ValueSlider::Decimal)
        .Add("LblTitle", &ValueSlider::LblTitle)
        .Add("LblValue", &ValueSlider::LblValue)
        .Add("Slider", &ValueSlider::Slider);
}

void ValueSlider::Awake() {
    if (engine::UILabel* title = LblTitle.Get()) title->SetText(Title);
}

float ValueSlider::Round(float value, float min, float max, int decimals) {
    // A range given upside down still has its ends; a NaN goes to the low end.
    const double lo = std::min(min, max);
    const double hi = std::max(min, max);
    double v = std::isnan(value) ? lo : std::clamp(static_cast<double>(value), lo, hi);
    const double scale = std::pow(10.0, std::clamp(decimals, 0, MAX_DECIMALS));
    const double scaled = v * scale;
    // Past 2^52 every double is whole already; scaling further would only overflow.
    if (std::fabs(scaled) < 4.5e15) {
        // nearbyint follows the thread's rounding mode, so that is set to nearest-even and
        // restored afterwards. With two decimals, 0.125 scales to 12.5 and gives 0.12, while 0.375
        // scales to 37.5 and gives 0.38.
        const int mode = std::fegetround();
        std::fesetround(FE_TONEAREST);
        v = std::nearbyint(scaled) / scale;
        std::fesetround(mode);
    }
    return static_cast<float>(v);
}

void ValueSlider::SetValue(float value, bool notify) {
    _value = Round(value, Min, Max, Decimal);
    if (engine::UILabel* label = LblValue.Get()) {
        label->SetText(engine::NumberFormat::Current().FormatGrouped(_value, std::clamp(Decimal, 0, MAX_DECIMALS)));
    }
    if (engine::UISlider* slider = Slider.Get()) {
        const float span = Max - Min;
        // The position comes from the rounded value, so the knob snaps to it. Passing false keeps
        // this from calling OnSliderChange again. Equal ends would divide by zero, so they put the
        // knob at 0.
        slider->Set(span != 0.0f ? (_value - Min) / span : 0.0f, false);
    }
    if (notify && OnValueChanged.Count() > 0) OnValueChanged.Invoke(_value);
}

void ValueSlider::OnSliderChange() {
    const engine::UISlider* slider = Slider.Get();
    if (!slider) return;
    // With Min 10 and Max 0, a position of 0.75 gives 10 - 7.5 = 2.5, so a reversed range works
    // too.
    SetValue(Min + (Max - Min) * slider->Value(), true);
}
