#pragma once
// Friction and bounciness, shared by every collider that holds the same material. A change
// reaches all of them before the next physics step. In content a collider names its material
// inline: "material": {"friction": 0.2, "bounciness": 0} (each such entry is a material of its
// own); a collider without one uses friction 0.4 and bounciness 0.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class LoadContext;

class PhysicsMaterial2D {
public:
    static constexpr float DEFAULT_FRICTION = 0.4f;
    static constexpr float DEFAULT_BOUNCINESS = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) : _friction(friction), _bounciness(bounciness) {}
    static std::shared_ptr<PhysicsMaterial2D> Create(float friction, float bounciness) {
        return std::make_shared<PhysicsMaterial2D>(friction, bounciness);
    }

    float Friction() const { return _friction; }
    /// Negative values are taken as 0.
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    /// Clamped to [0, 1].
    void SetBounciness(float bounciness);

    /// Grows with every change of any material (the world compares it once per step).
    static uint64_t GlobalRevision();

private:
    float _friction = DEFAULT_FRICTION;
    float _bounciness = DEFAULT_BOUNCINESS;
};

/// Content reader for a collider's "material" field: an object {friction, bounciness} or null.
void ReadField(const nlohmann::json& j, std::shared_ptr<PhysicsMaterial2D>& out, LoadContext& ctx);

} // namespace engine
