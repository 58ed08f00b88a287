#pragma once
// Base of the components that cameras draw (sprites, particles, text). Every instance is known
// to the renderer from construction to destruction; what is inactive or disabled is skipped.
//
// Scene fields shared by all: sortingLayerName ("Default"), sortingOrder (0).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Bounds.h"

namespace engine {

class DrawList;
struct CameraView;

class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    /// An unknown layer name draws in "Default" (reported once).
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Draw-order position of the sorting layer (0 for unknown names).
    int SortingLayerIndex() const;

    /// The rendered extent in world units.
    virtual Bounds GetBounds() const = 0;
    /// Adds what this component shows to a camera's draw list.
    virtual void Collect(const CameraView& view, DrawList& list) const = 0;

    uint64_t Sequence() const { return _sequence; }
    /// Every live instance (the renderer filters by activity).
    static const std::vector<Renderable*>& All();

    template <class C>
    static void DeclareSortingFields(FieldList<C>& f) {
        f.Add("sortingLayerName", static_cast<std::string C::*>(&Renderable::_sortingLayerName));
        f.Add("sortingOrder", static_cast<int C::*>(&Renderable::_sortingOrder));
    }

protected:
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;

private:
    uint64_t _sequence = 0;
    size_t _registryIndex = 0;
    mutable int _layerIndexCache = -2;
    mutable std::string _layerNameCached;
};

} // namespace engine
