#pragma once
// Tweens the colour (alpha included) of the widget on the object.
#include "engine/ui/UITweener.h"

namespace engine {

class TweenColor : public UITweener {
public:
    static void DeclareFields(FieldList<TweenColor>& f);

    Color from;
    Color to;

    /// The widget's colour (white when the object has none).
    Color Value() const;
    void SetValue(Color c);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenColor* Begin(GameObject* object, float duration, Color color);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine
