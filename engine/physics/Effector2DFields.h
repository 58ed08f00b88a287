#pragma once
// Field declarations shared by the effector types (included by their .cpp files only).
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Effector2D.h"

namespace engine {

template <class C>
void Effector2D::DeclareBaseFields(FieldList<C>& f) {
    f.template Add<bool>("useColliderMask", &Effector2D::_useColliderMask);
    f.template Add<int>("colliderMask", &Effector2D::_colliderMask);
}

} // namespace engine
