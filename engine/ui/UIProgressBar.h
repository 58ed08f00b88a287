#pragma once
// A bar showing a value from 0 to 1: the foreground widget is cropped to the value along the
// fill direction, and an optional thumb object sits at the fill's edge. Set(value, false)
// changes it without calling the change handlers; SetValue (and dragging a slider) calls them
// when the value really changes. With numberOfSteps > 1 the value snaps to that many steps.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIWidget.h"

namespace engine {

template <class C>
class FieldList;

class UIProgressBar : public Component {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    template <class C>
    static void DeclareBarFields(FieldList<C>& f) {
        f.Add("value", static_cast<float C::*>(&UIProgressBar::_value))
            .Add("numberOfSteps", static_cast<int C::*>(&UIProgressBar::_numberOfSteps))
            .Add("foregroundWidget", static_cast<Ref<UIWidget> C::*>(&UIProgressBar::_foreground))
            .Add("backgroundWidget", static_cast<Ref<UIWidget> C::*>(&UIProgressBar::_background))
            .Add("thumb", static_cast<Ref<GameObject> C::*>(&UIProgressBar::_thumb))
            .AddEnum("fillDirection", static_cast<FillDirection C::*>(&UIProgressBar::_fillDirection),
                     {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
            .Add("onChange", static_cast<std::vector<EventDelegate> C::*>(&UIProgressBar::_onChange));
    }
    static void DeclareFields(FieldList<UIProgressBar>& f);
    void Awake() override;
    void LateUpdate() override;

    /// The bar whose change handlers are running (null otherwise).
    static UIProgressBar* Current();

    float Value() const { return _value; }
    /// Sets and notifies when the value changes.
    void SetValue(float value) { Set(value, true); }
    void Set(float value, bool notify);
    int NumberOfSteps() const { return _numberOfSteps; }
    void SetNumberOfSteps(int steps) { _numberOfSteps = steps; }
    FillDirection GetFillDirection() const { return _fillDirection; }
    void SetForeground(UIWidget* widget) { _foreground = widget; }
    void SetBackground(UIWidget* widget) { _background = widget; }
    void SetThumb(GameObject* thumb) { _thumb = thumb; }

    std::vector<EventDelegate>& OnChange() { return _onChange; }
    void AddOnChange(EventDelegate handler) { EventDelegate::Add(_onChange, std::move(handler)); }

    /// Redraws foreground and thumb for the current value.
    void ForceUpdate();
    void DumpState(nlohmann::json& out) const override;

protected:
    /// The widget whose rectangle spans the whole range (background, else foreground, else
    /// the widget on this object).
    UIWidget* RangeWidget() const;
    /// The value at a screen point along the fill direction.
    float ScreenToValue(Vector2 screenPixels) const;

private:
    float Snap(float value) const;

    float _value = 1.0f;
    int _numberOfSteps = 0;
    Ref<UIWidget> _foreground;
    Ref<UIWidget> _background;
    Ref<GameObject> _thumb;
    FillDirection _fillDirection = FillDirection::LeftToRight;
    std::vector<EventDelegate> _onChange;
};

} // namespace engine
