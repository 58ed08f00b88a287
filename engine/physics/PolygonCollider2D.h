#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon (convex or not, either winding) given by its corners; concave ones are cut
/// into triangles. Degenerate pieces are dropped with a message.
class PolygonCollider2D final : public Collider2D {
public:
    static void DeclareFields(FieldList<PolygonCollider2D>& f);
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
