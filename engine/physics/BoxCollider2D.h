#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A box of `size` centred on the offset.
class BoxCollider2D final : public Collider2D {
public:
    static void DeclareFields(FieldList<BoxCollider2D>& f);
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(ShapeBuilder2D& builder) const override;

private:
    Vector2 _size{1, 1};
};

} // namespace engine
