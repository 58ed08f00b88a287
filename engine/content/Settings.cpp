#include "engine/content/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

Settings::Settings() : _raw(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    _collision.fill(0xFFFFFFFFu);
    _layers[0] = "Default";
}

Settings::~Settings() = default;

bool Settings::HasTag(const std::string& tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

const std::string& Settings::LayerName(int layer) const { return _layers[static_cast<size_t>(layer & 31)]; }

int Settings::LayerFromName(const std::string& name) const {
    for (int i = 0; i < 32; ++i) {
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
    const uint32_t bitB = 1u << (b & 31);
    const uint32_t bitA = 1u << (a & 31);
    auto& ma = _collision[static_cast<size_t>(a & 31)];
    auto& mb = _collision[static_cast<size_t>(b & 31)];
    ma = collide ? (ma | bitB) : (ma & ~bitB);
    mb = collide ? (mb | bitA) : (mb & ~bitA);
}

bool Settings::Load(const nlohmann::json& doc, std::string& error) {
    Settings fresh;
    if (!doc.is_object()) {
        error = "settings must be a JSON object";
        return false;
    }
    try {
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
        if (doc.contains("ignoreCollisions")) {
            // Pairs of layer names (or numbers) that never collide.
            for (const auto& pair : doc.at("ignoreCollisions")) {
                if (!pair.is_array() || pair.size() != 2) throw std::runtime_error("each ignoreCollisions entry is a pair");
                int ab[2];
                for (int k = 0; k < 2; ++k) {
                    const auto& v = pair[static_cast<size_t>(k)];
                    ab[k] = v.is_string() ? fresh.LayerFromName(v.get<std::string>()) : v.get<int>();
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
