/*
 * Both handlers read the absolute last touch position, ignoring the drag delta, so rounding cannot
 * build up; a release changes nothing.
 */
#include "engine/ui/UISlider.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UICamera.h"

namespace engine {

WIGDROP_COMPONENT(UISlider);

void UISlider::DeclareFields(FieldList<UISlider>& f) { DeclareBarFields(f); }

void UISlider::OnPress(bool isPressed) {
    if (isPressed) Set(ScreenToValue(UICamera::LastTouchPosition()), true);
}

void UISlider::OnDrag(Vector2) { Set(ScreenToValue(UICamera::LastTouchPosition()), true); }

} // namespace engine
