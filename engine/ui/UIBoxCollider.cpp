#include "engine/ui/UIBoxCollider.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine {

WIGDROP_COMPONENT(UIBoxCollider);

void UIBoxCollider::DeclareFields(FieldList<UIBoxCollider>& f) {
    f.Add("center", &UIBoxCollider::_center).Add("size", &UIBoxCollider::_size).Add("autoResize", &UIBoxCollider::_autoResize);
}

void UIBoxCollider::LocalBox(Vector2& min, Vector2& max) const {
    if (_autoResize) {
        if (const UIWidget* w = gameObject()->GetComponent<UIWidget>()) {
            min = w->LocalMin();
            max = w->LocalMax();
            return;
        }
    }
    min = _center - _size * 0.5f;
    max = _center + _size * 0.5f;
}

bool UIBoxCollider::Contains(Vector3 worldPoint) const {
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    Vector2 min, max;
    LocalBox(min, max);
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

} // namespace engine
