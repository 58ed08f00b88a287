/*
 * Passes the authored style to the native spinner on Awake, then starts and stops that spinner on
 * request. Show goes through a routine run by this component, while Hide is static and stops the
 * spinner directly, so it needs no instance.
 */
#include "src/ui/ActivityIndicator.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/native/ActivitySpinner.h"
#include "engine/ui/EventDelegate.h"

WIGDROP_COMPONENT(ActivityIndicator);
WIGDROP_UI_METHOD(ActivityIndicator, Show);

namespace {
// The phone starts its spinner from a routine and gives it one scheduling step to appear.
engine::Routine StartSpinner() {
    engine::ActivitySpinner::Start();
    co_await engine::WaitForSeconds{0.0f};
}
} // namespace

void ActivityIndicator::DeclareFields(engine::FieldList<ActivityIndicator>& f) {
    // These numbers must agree with the AndroidStyle values, because Awake casts the enum straight
    // to the integer that the spinner receives.
    f.AddEnum("_androidStyle", &ActivityIndicator::_androidStyle,
              {{"Large", 0}, {"Small", 1}, {"Inversed", 2}, {"LargeInversed", 3}, {"SmallInversed", 4}});
}

void ActivityIndicator::Awake() { engine::ActivitySpinner::SetStyle(static_cast<int>(_androidStyle)); }

void ActivityIndicator::Show() { StartRoutine(StartSpinner()); }

void ActivityIndicator::Hide() { engine::ActivitySpinner::Stop(); }
