/*
 * Keeps the list of live renderables and turns sorting layer names into draw positions. Each
 * instance remembers its slot in the list, so destruction needs no search. It also caches its
 * layer lookup until the name changes.
 */
#include "engine/render/Renderable.h"

#include <set>

#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"

namespace engine {
namespace {
uint64_t g_nextSequence = 1;
struct ReportedLayers final : Service {
    std::set<std::string> names;
};
// Built on first call, so even a renderable constructed during static initialisation finds it
// ready.
std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*> all;
    return all;
}
} // namespace

Renderable::Renderable() : _sequence(g_nextSequence++) {
    _registryIndex = Registry().size();
    Registry().push_back(this);
}

Renderable::~Renderable() {
    auto& r = Registry();
    // Swap with the last so removal stays cheap; order in the registry does not matter,
    // drawing order comes from the sort keys.
    Renderable* last = r.back();
    // Removing slot 1 of 4 moves the entry of slot 3 there; if this is the last entry itself, it
    // is just popped.
    r[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    r.pop_back();
}

const std::vector<Renderable*>& Renderable::All() { return Registry(); }

void Renderable::SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

int Renderable::SortingLayerIndex() const {
    // The cache holds -2 before the first lookup and -1 for an unknown name. Comparing names also
    // catches a field written directly, without the setter.
    if (_layerIndexCache >= -1 && _layerNameCached == _sortingLayerName) return _layerIndexCache < 0 ? 0 : _layerIndexCache;
    int index = 0;
    if (Runtime::Exists()) {
        index = Runtime::Current().GetSettings().SortingLayerIndex(_sortingLayerName);
        // One message per unknown name and run.
        std::set<std::string>& reported = Services::Get<ReportedLayers>().names;
        if (index < 0 && reported.insert(_sortingLayerName).second) {
            Log::Error("sorting layer \"" + _sortingLayerName + "\" of " + (gameObject() ? gameObject()->Name() : "?") +
                       " is not in the project settings; drawing it in \"Default\"");
        }
    }
    _layerIndexCache = index;
    _layerNameCached = _sortingLayerName;
    return index < 0 ? 0 : index;
}

} // namespace engine
