/*
 * Blends a widget's colour from one value to another. Begin takes the widget's present colour as
 * the start, and each update writes the mix back; without a widget the write does nothing.
 */
#include "engine/ui/TweenColor.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(TweenColor);

void TweenColor::DeclareFields(FieldList<TweenColor>& f) {
    DeclareTweenerFields(f);
    f.Add("from", &TweenColor::from).Add("to", &TweenColor::to);
}

Color TweenColor::Value() const {
    const UIWidget* w = gameObject()->GetComponent<UIWidget>();
    return w ? w->GetColor() : Color::White();
}

void TweenColor::SetValue(Color c) {
    if (UIWidget* w = gameObject()->GetComponent<UIWidget>()) w->SetColor(c);
}

void TweenColor::OnUpdate(float f, bool) {
    // Each channel is blended on its own: red from 1 to 0 at factor 0.25 gives 0.75.
    SetValue({Mathf::Lerp(from.r, to.r, f), Mathf::Lerp(from.g, to.g, f), Mathf::Lerp(from.b, to.b, f), Mathf::Lerp(from.a, to.a, f)});
}

TweenColor* TweenColor::Begin(GameObject* object, float duration, Color color) {
    TweenColor* t = UITweener::Begin<TweenColor>(object, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = color;
    t->FinishBegin();
    return t;
}

} // namespace engine
