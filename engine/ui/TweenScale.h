/*
 * Declares a tween whose Value and SetValue both work on the local scale, so what Begin reads as
 * the start is the same quantity the updates write.
 */
#pragma once
// Tweens the object's local scale.
#include "engine/ui/UITweener.h"

namespace engine {

class TweenScale : public UITweener {
public:
    static void DeclareFields(FieldList<TweenScale>& f);

    // Both ends default to 1, so a tween with neither set holds normal size.
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.0f, 1.0f, 1.0f};

    Vector3 Value() const { return transform().LocalScale(); }
    void SetValue(Vector3 v) { transform().SetLocalScale(v); }
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenScale* Begin(GameObject* object, float duration, Vector3 scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine
