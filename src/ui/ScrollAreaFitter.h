#pragma once
// Fits the window of a scroll view to the screen's height: the UI is 640 units wide on every
// screen, so a taller screen has more units below the header. The clipping panel on this object
// hangs `_topMargin` units below its parent (which stands at the screen's top edge) and its
// window reaches down to `_bottomMargin` units above the screen's bottom edge; an optional
// widget (the background that takes drags between the items) is given the same rectangle.
// Acts once, when created.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class UIWidget;
template <class C>
class FieldList;
} // namespace engine

class ScrollAreaFitter : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<ScrollAreaFitter>& f);
    void Awake() override;

    /// Height of the window in UI units for a screen `screenUIHeight` units tall.
    float WindowHeight(float screenUIHeight) const;

private:
    float _topMargin = 0.0f;
    float _bottomMargin = 0.0f;
    float _minHeight = 200.0f;
    engine::Ref<engine::UIWidget> _dragArea;
};
