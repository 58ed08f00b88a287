#pragma once
// Field declarations shared by the joint types (included by their .cpp files only).
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

template <class C>
void Joint2D::DeclareBaseFields(FieldList<C>& f) {
    f.template Add<Ref<Rigidbody2D>>("connectedBody", &Joint2D::_connectedBody);
    f.template Add<Vector2>("anchor", &Joint2D::_anchor);
    f.template Add<Vector2>("connectedAnchor", &Joint2D::_connectedAnchor);
    f.template Add<bool>("autoConfigureConnectedAnchor", &Joint2D::_autoConfigureConnectedAnchor);
    f.template Add<bool>("enableCollision", &Joint2D::_enableCollision);
}

} // namespace engine
