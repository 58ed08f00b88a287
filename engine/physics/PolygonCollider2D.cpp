/*
 * Keeps a list of corners, marks the shape for rebuilding when they are replaced, and passes them
 * to the shape builder.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/Collider2DFields.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

WIGDROP_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::DeclareFields(FieldList<PolygonCollider2D>& f) {
    DeclareBaseFields(f);
    f.Add("points", &PolygonCollider2D::_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    std::vector<Vector2> shifted;
    shifted.reserve(_points.size());
    // The offset is added to a copy, so the stored corners stay free of it.
    for (Vector2 p : _points) shifted.push_back(p + Offset());
    builder.AddPolygon(shifted);
}

} // namespace engine
