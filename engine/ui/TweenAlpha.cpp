/*
 * Fades whichever component on the object carries an alpha. Begin takes the present alpha as the
 * start, and each update blends the two ends and writes the result through SetValue.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(TweenAlpha);

void TweenAlpha::DeclareFields(FieldList<TweenAlpha>& f) {
    DeclareTweenerFields(f);
    f.Add("from", &TweenAlpha::from).Add("to", &TweenAlpha::to);
}

float TweenAlpha::Value() const {
    // The order of lookup must match SetValue, or a tween would start from one component's alpha
    // and write to another's.
    if (const UIPanel* p = gameObject()->GetComponent<UIPanel>()) return p->Alpha();
    if (const UIWidget* w = gameObject()->GetComponent<UIWidget>()) return w->Alpha();
    if (const SpriteRenderer* r = gameObject()->GetComponent<SpriteRenderer>()) return r->GetColor().a;
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (UIPanel* p = gameObject()->GetComponent<UIPanel>()) {
        p->SetAlpha(alpha);
    } else if (UIWidget* w = gameObject()->GetComponent<UIWidget>()) {
        w->SetAlpha(alpha);
    } else if (SpriteRenderer* r = gameObject()->GetComponent<SpriteRenderer>()) {
        // The colour is read back first so that only its alpha changes.
        Color c = r->GetColor();
        c.a = alpha;
        r->SetColor(c);
    }
}

void TweenAlpha::OnUpdate(float factor, bool) { SetValue(Mathf::Lerp(from, to, factor)); }

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
    TweenAlpha* t = UITweener::Begin<TweenAlpha>(object, duration);
    if (!t) return nullptr;
    // Both ends are set before FinishBegin, and from is read before anything new is written.
    t->from = t->Value();
    t->to = alpha;
    t->FinishBegin();
    return t;
}

} // namespace engine
