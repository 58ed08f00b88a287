#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle; its radius follows the larger of the object's x and y scales.
class CircleCollider2D final : public Collider2D {
public:
    static void DeclareFields(FieldList<CircleCollider2D>& f);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
