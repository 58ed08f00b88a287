#pragma once
// Tweens the object's local rotation between two sets of Euler angles (degrees), angle by
// angle, so 0 to 360 turns once around; quaternionLerp takes the short way instead.
#include "engine/ui/UITweener.h"

namespace engine {

class TweenRotation : public UITweener {
public:
    static void DeclareFields(FieldList<TweenRotation>& f);

    Vector3 from;
    Vector3 to;
    bool quaternionLerp = false;

    Quaternion Value() const { return transform().LocalRotation(); }
    void SetValue(Quaternion q) { transform().SetLocalRotation(q); }
    void SetStartToCurrentValue() override { from = transform().LocalEulerAngles(); }
    void SetEndToCurrentValue() override { to = transform().LocalEulerAngles(); }

    static TweenRotation* Begin(GameObject* object, float duration, Vector3 eulerDegrees);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine
