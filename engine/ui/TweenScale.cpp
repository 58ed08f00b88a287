/*
 * Blends an object's scale between two vectors, starting from its present scale when launched
 * through Begin.
 */
#include "engine/ui/TweenScale.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

WIGDROP_COMPONENT(TweenScale);

void TweenScale::DeclareFields(FieldList<TweenScale>& f) {
    DeclareTweenerFields(f);
    f.Add("from", &TweenScale::from).Add("to", &TweenScale::to);
}

// The factor is not clamped here: from 1 to 2, a factor of 1.1 gives 2.1.
void TweenScale::OnUpdate(float factor, bool) { SetValue(from * (1.0f - factor) + to * factor); }

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 scale) {
    TweenScale* t = UITweener::Begin<TweenScale>(object, duration);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = scale;
    t->FinishBegin();
    return t;
}

} // namespace engine
