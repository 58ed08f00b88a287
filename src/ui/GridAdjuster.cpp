/*
 * Configures a UI grid for the shape of the screen. Awake finds the grid before it calls AdjustUI,
 * because Execute needs the reference and returns without it.
 */
#include "src/ui/GridAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIGrid.h"

WIGDROP_COMPONENT(GridAdjuster);

void GridAdjuster::DeclareFields(engine::FieldList<GridAdjuster>& f) {
    f.Add("IP_XR_Collums", &GridAdjuster::IP_XR_Collums)
        .Add("IP_XR_ItemSize", &GridAdjuster::IP_XR_ItemSize)
        .Add("IP_SE_Collums", &GridAdjuster::IP_SE_Collums)
        .Add("IP_SE_ItemSize", &GridAdjuster::IP_SE_ItemSize)
        .Add("IPad_Collums", &GridAdjuster::IPad_Collums)
        .Add("IPad_ItemSize", &GridAdjuster::IPad_ItemSize);
}

void GridAdjuster::Awake() {
    _grid = gameObject()->GetComponent<engine::UIGrid>();
    AdjustUI();
}

void GridAdjuster::Execute() {
    engine::UIGrid* grid = _grid.Get();
    if (!grid) return;
    // The Standard values are the starting point, which is why that case below only breaks.
    int columns = IP_SE_Collums;
    engine::Vector2 size = IP_SE_ItemSize;
    switch (ClassOf(_currentAspectRate)) {
    case ScreenClass::Tall: columns = IP_XR_Collums, size = IP_XR_ItemSize; break;
    case ScreenClass::Standard: break;
    case ScreenClass::Wide: columns = IPad_Collums, size = IPad_ItemSize; break;
    }
    grid->SetMaxPerLine(columns);
    grid->SetCellSize(size.x, size.y);
    // Enabled last, so the grid already has its column count and cell size when it comes on.
    grid->SetEnabled(true);
}
