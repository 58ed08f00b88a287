/*
 * Keeps one revision counter for all materials, so a world can notice a change without visiting
 * them, and reads the inline material of a content entry into a new object.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

namespace engine {
namespace {
// Starts at 1 while a world's _materialRevision starts at 0, so the two differ even before a
// setter has run.
uint64_t g_revision = 1;
}

void PhysicsMaterial2D::SetFriction(float friction) {
    _friction = std::max(0.0f, friction);
    ++g_revision;
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    ++g_revision;
}

uint64_t PhysicsMaterial2D::GlobalRevision() { return g_revision; }

void ReadField(const nlohmann::json& j, std::shared_ptr<PhysicsMaterial2D>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object()) ctx.Fail("expected a material {\"friction\": f, \"bounciness\": b} or null");
    float friction = PhysicsMaterial2D::DEFAULT_FRICTION;
    float bounciness = PhysicsMaterial2D::DEFAULT_BOUNCINESS;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "friction") {
            ReadField(it.value(), friction, ctx);
        } else if (it.key() == "bounciness") {
            ReadField(it.value(), bounciness, ctx);
        } else {
            ctx.Fail("a material has only \"friction\" and \"bounciness\"");
        }
    }
    // Create stores its values unclamped, unlike the setters, so the ranges are checked before it:
    // a bounciness of 1.5 is reported here, where SetBounciness would make it 1.
    if (friction < 0.0f) ctx.Fail("friction may not be negative");
    if (bounciness < 0.0f || bounciness > 1.0f) ctx.Fail("bounciness is 0-1");
    out = PhysicsMaterial2D::Create(friction, bounciness);
}

} // namespace engine
