#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes2D.h"

namespace engine {

/// A capsule fitting a `size` box: round ends along `direction` (a box and two circles).
class CapsuleCollider2D final : public Collider2D {
public:
    static void DeclareFields(FieldList<CapsuleCollider2D>& f);
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    Vector2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

} // namespace engine
