#include "engine/ui/UIBoxCollider.h"

#include <cmath>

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
    // A box shrunk to nothing (a window closed by scaling it to 0) covers no point: the inverse
    // of a zero scale would map every point onto its centre.
    const Vector3 scale = transform().LossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    Vector2 min, max;
    LocalBox(min, max);
    return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

} // namespace engine
