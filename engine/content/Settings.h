#pragma once
// Project settings from content/settings.json: tags, the 32 layer names, sorting layers, the
// layer collision matrix and physics settings.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    Settings();
    ~Settings();
    /// Reads the file's content; false with `error` on a bad file (the defaults stay).
    bool Load(const nlohmann::json& doc, std::string& error);

    const std::vector<std::string>& Tags() const { return _tags; }
    bool HasTag(const std::string& tag) const;
    const std::string& LayerName(int layer) const;
    /// -1 when no layer has that name.
    int LayerFromName(const std::string& name) const;
    const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }
    /// Position of a sorting layer in draw order; -1 when unknown.
    int SortingLayerIndex(const std::string& name) const;
    /// Bit j of mask i: layers i and j collide. Symmetric; all set by default.
    bool LayersCollide(int a, int b) const;
    uint32_t CollisionMask(int layer) const { return _collision[static_cast<size_t>(layer & 31)]; }
    void SetLayersCollide(int a, int b, bool collide);
    /// The whole file, for subsystems with settings of their own (physics, rendering).
    const nlohmann::json& Raw() const { return *_raw; }

private:
    std::vector<std::string> _tags;
    std::array<std::string, 32> _layers;
    std::vector<std::string> _sortingLayers{"Default"};
    std::array<uint32_t, 32> _collision{};
    std::unique_ptr<nlohmann::json> _raw;
};

} // namespace engine
