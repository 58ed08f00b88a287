/*
 * Finds the other side's transform, or null when no object is set.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Collision2D::transform() const { return _gameObject ? &_gameObject->transform() : nullptr; }

} // namespace engine
