/*
 * Describes a circle by its radius and the collider's offset; SetRadius marks the shape dirty so
 * that the fixtures of an attached collider follow the new radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/Collider2DFields.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

WIGDROP_COMPONENT(CircleCollider2D);

void CircleCollider2D::DeclareFields(FieldList<CircleCollider2D>& f) {
    DeclareBaseFields(f);
    f.Add("radius", &CircleCollider2D::_radius).Range(0, MAX_COLLIDER_SIZE);
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& builder) const { builder.AddCircle(Offset(), _radius); }

} // namespace engine
