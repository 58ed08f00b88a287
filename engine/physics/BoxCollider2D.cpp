/*
 * Describes a box by its size and the collider's offset; SetSize marks the shape dirty so that the
 * fixtures of an attached collider follow the new size.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Collider2DFields.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

WIGDROP_COMPONENT(BoxCollider2D);

void BoxCollider2D::DeclareFields(FieldList<BoxCollider2D>& f) {
    DeclareBaseFields(f);
    f.Add("size", &BoxCollider2D::_size).Range(0, MAX_COLLIDER_SIZE);
}

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& builder) const { builder.AddBox(Offset(), _size); }

} // namespace engine
