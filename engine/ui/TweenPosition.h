#pragma once
// Tweens the object's local position (or its world position with worldSpace).
#include "engine/ui/UITweener.h"

namespace engine {

class TweenPosition : public UITweener {
public:
    static void DeclareFields(FieldList<TweenPosition>& f);

    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 Value() const;
    void SetValue(Vector3 v);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    /// From the current position to `position` in `duration` seconds (see UITweener::Begin).
    static TweenPosition* Begin(GameObject* object, float duration, Vector3 position, bool worldSpace = false);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine
