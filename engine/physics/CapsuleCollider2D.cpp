/*
 * Builds a capsule from a box and two circles, or from one circle when no straight part is left.
 * Both setters mark the shape dirty, since size and direction together decide which of these is
 * built.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2DFields.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

WIGDROP_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::DeclareFields(FieldList<CapsuleCollider2D>& f) {
    DeclareBaseFields(f);
    f.Add("size", &CapsuleCollider2D::_size).Range(0, MAX_COLLIDER_SIZE);
    f.AddEnum("direction", &CapsuleCollider2D::_direction, {{"Vertical", 0}, {"Horizontal", 1}});
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    _size = size;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    _direction = direction;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    // Work in world units along the capsule's own axes: the ends stay round under any scale.
    const Vector2 s = builder.Scale();
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float across = std::fabs(vertical ? _size.x * s.x : _size.y * s.y);
    const float along = std::fabs(vertical ? _size.y * s.y : _size.x * s.x);
    // A vertical 0.5 by 1 capsule at scale 2 is 1 across and 2 along, giving radius 0.5 and
    // halfSegment 0.5.
    const float radius = across * 0.5f;
    const float halfSegment = std::max(0.0f, along * 0.5f - radius);
    const float alongScale = std::fabs(vertical ? s.y : s.x);
    // Centres are given in local units, like the offset, so the half segment is scaled back: 0.5 /
    // 2 = 0.25. A scale near zero would otherwise divide by zero.
    const float localHalf = alongScale > 1e-12f ? halfSegment / alongScale : 0.0f;
    const Vector2 axis = vertical ? Vector2{0.0f, localHalf} : Vector2{localHalf, 0.0f};
    if (halfSegment > 1e-5f) {
        builder.AddScaledBox(Offset(), vertical ? Vector2{radius, halfSegment} : Vector2{halfSegment, radius});
        builder.AddCircleScaled(Offset() + axis, radius);
        builder.AddCircleScaled(Offset() - axis, radius);
    } else {
        // The smaller side keeps the circle inside the size box: 2 across and 1 along gives radius
        // 0.5.
        builder.AddCircleScaled(Offset(), std::min(across, along) * 0.5f);
    }
}

} // namespace engine
