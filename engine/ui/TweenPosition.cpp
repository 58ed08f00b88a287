/*
 * Moves an object in a straight line between two points, with one flag choosing the space for both
 * reading and writing.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

WIGDROP_COMPONENT(TweenPosition);

void TweenPosition::DeclareFields(FieldList<TweenPosition>& f) {
    DeclareTweenerFields(f);
    f.Add("from", &TweenPosition::from).Add("to", &TweenPosition::to).Add("worldSpace", &TweenPosition::worldSpace);
}

Vector3 TweenPosition::Value() const { return worldSpace ? transform().Position() : transform().LocalPosition(); }

void TweenPosition::SetValue(Vector3 v) {
    if (worldSpace) {
        transform().SetPosition(v);
    } else {
        transform().SetLocalPosition(v);
    }
}

// The factor is not clamped here, so one outside 0 to 1 overshoots: from 10 to 30, 0.25 gives 15
// and 1.1 gives 32.
void TweenPosition::OnUpdate(float factor, bool) { SetValue(from * (1.0f - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 position, bool worldSpace) {
    TweenPosition* t = UITweener::Begin<TweenPosition>(object, duration);
    if (!t) return nullptr;
    // Must precede Value(), which reads the world or the local position depending on this flag.
    t->worldSpace = worldSpace;
    t->from = t->Value();
    t->to = position;
    t->FinishBegin();
    return t;
}

} // namespace engine
