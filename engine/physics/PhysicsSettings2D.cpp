/*
 * Starts from the built-in defaults and replaces an entry when its JSON has the expected type, so
 * one bad value leaves the others in force.
 */
#include "engine/physics/PhysicsSettings2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

PhysicsSettings2D PhysicsSettings2D::Read(const Settings& settings) {
    PhysicsSettings2D s;
    // Filled before the early return below, so the collision matrix holds even when there is no
    // physics section.
    for (int i = 0; i < 32; ++i) s.layerMasks[static_cast<size_t>(i)] = settings.CollisionMask(i);
    const nlohmann::json& raw = settings.Raw();
    if (!raw.is_object() || !raw.contains("physics") || !raw["physics"].is_object()) return s;
    const nlohmann::json& p = raw["physics"];
    if (p.contains("gravity") && p["gravity"].is_array() && p["gravity"].size() == 2 && p["gravity"][0].is_number() &&
        p["gravity"][1].is_number()) {
        s.gravity = {p["gravity"][0].get<float>(), p["gravity"][1].get<float>()};
    }
    if (p.contains("fixedStep") && p["fixedStep"].is_number() && std::fabs(p["fixedStep"].get<float>() - Time::FIXED_DELTA) > 1e-6f) {
        Log::Warning("settings: physics.fixedStep is fixed at 0.02 s by the runtime; the value given is not used");
    }
    // A count written as 8.0 is not a JSON integer and leaves 12 in place; 0 or a negative count
    // becomes 1.
    if (p.contains("velocityIterations") && p["velocityIterations"].is_number_integer())
        s.velocityIterations = std::max(1, p["velocityIterations"].get<int>());
    if (p.contains("positionIterations") && p["positionIterations"].is_number_integer())
        s.positionIterations = std::max(1, p["positionIterations"].get<int>());
    return s;
}

} // namespace engine
