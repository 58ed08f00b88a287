/*
 * Each hook looks the scroll view up afresh, so a newly set target or a move to another parent
 * counts from the next notification.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

WIGDROP_COMPONENT(UIDragScrollView);

void UIDragScrollView::DeclareFields(FieldList<UIDragScrollView>& f) { f.Add("scrollView", &UIDragScrollView::_scrollView); }

UIScrollView* UIDragScrollView::ScrollView() const {
    // The set reference wins; without one the search runs on every call and its result is not
    // stored.
    if (_scrollView) return _scrollView.Get();
    return gameObject()->GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::SetScrollView(UIScrollView* view) { _scrollView = view; }

void UIDragScrollView::OnPress(bool isPressed) {
    // With no view, or an inactive one, the notification is dropped.
    if (UIScrollView* v = ScrollView(); v && v->IsActiveAndEnabled()) v->Press(isPressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* v = ScrollView(); v && v->IsActiveAndEnabled()) v->Drag(delta);
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* v = ScrollView(); v && v->IsActiveAndEnabled()) v->Scroll(delta);
}

} // namespace engine
