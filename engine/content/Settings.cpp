/*
 * Holds the project settings and fills them from a parsed JSON document. Load works on a separate
 * Settings object and moves the result into this one only after the whole document has passed, so
 * a bad value leaves the current settings untouched. The collision matrix is 32 masks of 32 bits,
 * which SetLayersCollide keeps symmetric. Layer numbers given to the accessors are wrapped to 0-31
 * instead of being checked.
 */
#include "engine/content/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
// The physics section is read by the physics world; its numbers are checked here, with the rest of
// the file, so that one bad value leaves the defaults in place instead of hanging the stepper.
constexpr int MAX_ITERATIONS = 100;
constexpr double MAX_GRAVITY = 1000.0;

// Throws unless the value under `key` lies between min and max, both included. The key must be
// present, since at() throws otherwise. With `whole` set, 8.0 is refused as well, because the
// library stores it as a float.
double PhysicsNumber(const nlohmann::json& physics, const char* key, double min, double max, bool whole) {
    const nlohmann::json& v = physics.at(key);
    const std::string where = std::string("physics > ") + key;
    if (!v.is_number() || (whole && !v.is_number_integer())) throw std::runtime_error(where + ": expected " + (whole ? "a whole number" : "a number"));
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) {
        throw std::runtime_error(where + ": " + v.dump() + " is outside " + std::to_string(static_cast<long long>(min)) +
                                 "-" + std::to_string(static_cast<long long>(max)));
    }
    return d;
}

// Only checks: the numbers stay in the raw document and reach their users through Raw(). Absent
// keys are passed over.
void CheckPhysics(const nlohmann::json& physics) {
    if (!physics.is_object()) throw std::runtime_error("\"physics\" must be an object");
    if (physics.contains("gravity")) {
        const auto& g = physics.at("gravity");
        if (!g.is_array() || g.size() != 2) throw std::runtime_error("physics > gravity: expected [x, y]");
        // Gives the two array items keys, so that PhysicsNumber can look them up and name the axis
        // in its message, as in "physics > x".
        nlohmann::json pair = {{"x", g[0]}, {"y", g[1]}};
        PhysicsNumber(pair, "x", -MAX_GRAVITY, MAX_GRAVITY, false);
        PhysicsNumber(pair, "y", -MAX_GRAVITY, MAX_GRAVITY, false);
    }
    if (physics.contains("fixedStep")) PhysicsNumber(physics, "fixedStep", 0, 1, false);
    for (const char* key : {"velocityIterations", "positionIterations"}) {
        if (physics.contains(key)) PhysicsNumber(physics, key, 1, MAX_ITERATIONS, true);
    }
}
} // namespace

// The raw document starts as an empty object, so Raw() has something to refer to before any Load.
Settings::Settings() : _raw(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    _collision.fill(0xFFFFFFFFu);
    _layers[0] = "Default";
}

Settings::~Settings() = default;

bool Settings::HasTag(const std::string& tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

// The mask wraps the number into the array: 33 reads layer 1, and -1 reads layer 31.
const std::string& Settings::LayerName(int layer) const { return _layers[static_cast<size_t>(layer & 31)]; }

int Settings::LayerFromName(const std::string& name) const {
    for (int i = 0; i < 32; ++i) {
        // Layers without a name hold an empty string, so an empty name must not be compared or it
        // would match one of them. With duplicate names the lowest number wins.
        if (!name.empty() && _layers[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

int Settings::SortingLayerIndex(const std::string& name) const {
    auto it = std::find(_sortingLayers.begin(), _sortingLayers.end(), name);
    return it == _sortingLayers.end() ? -1 : static_cast<int>(it - _sortingLayers.begin());
}

bool Settings::LayersCollide(int a, int b) const { return (_collision[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }

void Settings::SetLayersCollide(int a, int b, bool collide) {
    // Both masks are changed so that the order of the arguments does not matter: for layers 3 and
    // 5, bit 5 of mask 3 and bit 3 of mask 5. When a equals b, both writes hit the same bit.
    const uint32_t bitB = 1u << (b & 31);
    const uint32_t bitA = 1u << (a & 31);
    auto& ma = _collision[static_cast<size_t>(a & 31)];
    auto& mb = _collision[static_cast<size_t>(b & 31)];
    ma = collide ? (ma | bitB) : (ma & ~bitB);
    mb = collide ? (mb | bitA) : (mb & ~bitA);
}

bool Settings::Load(const nlohmann::json& doc, std::string& error) {
    // Starts from the defaults, so a section absent from the document goes back to its default and
    // does not keep the value loaded before.
    Settings fresh;
    if (!doc.is_object()) {
        error = "settings must be a JSON object";
        return false;
    }
    try {
        if (doc.contains("physics")) CheckPhysics(doc.at("physics"));
        if (doc.contains("tags")) fresh._tags = doc.at("tags").get<std::vector<std::string>>();
        if (doc.contains("layers")) {
            const auto& layers = doc.at("layers");
            if (!layers.is_object()) throw std::runtime_error("\"layers\" maps layer numbers to names");
            for (auto it = layers.begin(); it != layers.end(); ++it) {
                const int n = std::stoi(it.key());
                if (n < 0 || n > 31) throw std::runtime_error("layer " + it.key() + " is outside 0-31");
                fresh._layers[static_cast<size_t>(n)] = it.value().get<std::string>();
            }
        }
        if (doc.contains("sortingLayers")) fresh._sortingLayers = doc.at("sortingLayers").get<std::vector<std::string>>();
        // Has to follow the layers section, because names are looked up among the layers just read
        // into `fresh`.
        if (doc.contains("ignoreCollisions")) {
            // Pairs of layer names (or numbers) that never collide.
            for (const auto& pair : doc.at("ignoreCollisions")) {
                if (!pair.is_array() || pair.size() != 2) throw std::runtime_error("each ignoreCollisions entry is a pair");
                int ab[2];
                for (int k = 0; k < 2; ++k) {
                    const auto& v = pair[static_cast<size_t>(k)];
                    // Compared at 64 bits before the narrowing to int; otherwise 4294967297 could
                    // pass as layer 1.
                    const bool number = v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31;
                    // An unknown name and an unusable value both become -1, so the one test below
                    // rejects either.
                    ab[k] = v.is_string() ? fresh.LayerFromName(v.get<std::string>()) : number ? v.get<int>() : -1;
                    if (ab[k] < 0 || ab[k] > 31) throw std::runtime_error("unknown layer in ignoreCollisions: " + v.dump());
                }
                fresh.SetLayersCollide(ab[0], ab[1], false);
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    *fresh._raw = doc;
    _tags = std::move(fresh._tags);
    _layers = fresh._layers;
    _sortingLayers = std::move(fresh._sortingLayers);
    _collision = fresh._collision;
    _raw = std::move(fresh._raw);
    return true;
}

} // namespace engine
