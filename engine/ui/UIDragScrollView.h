#pragma once
// Forwards the presses, drags and wheel steps on its object (an item or the background of a
// scroll view, with a hit box) to a scroll view: the one set, else the nearest above it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventReceiver.h"

namespace engine {

template <class C>
class FieldList;
class UIScrollView;

class UIDragScrollView : public Component, public UIEventReceiver {
public:
    static void DeclareFields(FieldList<UIDragScrollView>& f);

    UIScrollView* ScrollView() const;
    void SetScrollView(UIScrollView* view);

    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    Ref<UIScrollView> _scrollView;
};

} // namespace engine
