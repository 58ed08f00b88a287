#pragma once
// Small enumerations shared by the 2D physics components.

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode2D { Discrete, Continuous };
/// Force: acts for one physics step (Δv = F × step ÷ mass). Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };
enum class CapsuleDirection2D { Vertical, Horizontal };
enum class EffectorForceTarget2D { Rigidbody, Collider };

} // namespace engine
