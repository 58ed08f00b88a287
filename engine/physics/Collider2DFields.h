#pragma once
// Field declarations shared by the collider types (included by their .cpp files only).
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

template <class C>
void Collider2D::DeclareBaseFields(FieldList<C>& f) {
    f.template Add<Vector2>("offset", &Collider2D::_offset).Range(-MAX_COLLIDER_SIZE, MAX_COLLIDER_SIZE);
    f.template Add<bool>("isTrigger", &Collider2D::_isTrigger);
    f.template Add<bool>("usedByEffector", &Collider2D::_usedByEffector);
    f.template Add<float>("density", &Collider2D::_density).Range(0, 1e4);
    f.template Add<std::shared_ptr<PhysicsMaterial2D>>("material", &Collider2D::_material);
}

} // namespace engine
