#pragma once
// Gives the UI grid on its object the column count and cell size authored for the screen's
// class, then switches the grid on.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/AdjusterBase.h"

namespace engine {
template <class C>
class FieldList;
class UIGrid;
} // namespace engine

class GridAdjuster : public AdjusterBase {
public:
    static void DeclareFields(engine::FieldList<GridAdjuster>& f);

    int32_t IP_XR_Collums = 0;
    engine::Vector2 IP_XR_ItemSize;
    int32_t IP_SE_Collums = 0;
    engine::Vector2 IP_SE_ItemSize;
    int32_t IPad_Collums = 0;
    engine::Vector2 IPad_ItemSize;

    void Awake() override;

protected:
    void Execute() override;

private:
    engine::Ref<engine::UIGrid> _grid;
};
