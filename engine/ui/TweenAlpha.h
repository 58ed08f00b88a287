#pragma once
// Tweens the alpha of the panel on the object, or else of its widget, or else of its sprite
// renderer (world sprites fade the same way).
#include "engine/ui/UITweener.h"

namespace engine {

class TweenAlpha : public UITweener {
public:
    static void DeclareFields(FieldList<TweenAlpha>& f);

    float from = 1.0f;
    float to = 1.0f;

    /// The alpha of the panel, widget or sprite renderer (1 when the object has none).
    float Value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }

    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace engine
