#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open line through `points`, solid from both sides.
class EdgeCollider2D final : public Collider2D {
public:
    static void DeclareFields(FieldList<EdgeCollider2D>& f);
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace engine
