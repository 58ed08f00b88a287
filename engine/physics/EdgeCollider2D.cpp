/*
 * Turns a list of points into a chain of separate edge shapes, rebuilt whenever the list is
 * replaced.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/Collider2DFields.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {

WIGDROP_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::DeclareFields(FieldList<EdgeCollider2D>& f) {
    DeclareBaseFields(f);
    f.Add("points", &EdgeCollider2D::_points);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder2D& builder) const {
    // Three points give two edges. Comparing i + 1 avoids unsigned wraparound on an empty list,
    // and fewer than two points add nothing.
    for (size_t i = 0; i + 1 < _points.size(); ++i) builder.AddEdge(_points[i] + Offset(), _points[i + 1] + Offset());
}

} // namespace engine
