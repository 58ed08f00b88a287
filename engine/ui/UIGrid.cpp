/*
 * Places the direct children in cells, line by line, then shifts the whole block so that its pivot
 * lies on this object's origin. Start and Update each do one layout and disable the component, so
 * enabling it again asks for one more. Reposition does not check the enabled state and calls
 * onReposition once all children are placed.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

WIGDROP_COMPONENT(UIGrid);
WIGDROP_UI_METHOD(UIGrid, Reposition);

void UIGrid::DeclareFields(FieldList<UIGrid>& f) {
    f.AddEnum("arrangement", &UIGrid::_arrangement, {{"Horizontal", 0}, {"Vertical", 1}})
        .AddEnum("sorting", &UIGrid::_sorting, {{"None", 0}, {"Alphabetic", 1}})
        .AddEnum("pivot", &UIGrid::_pivot, PivotNames())
        .Add("maxPerLine", &UIGrid::_maxPerLine).Range(0, 1e4)
        .Add("cellWidth", &UIGrid::_cellWidth).Range(0, UIWidget::MAX_SIZE)
        .Add("cellHeight", &UIGrid::_cellHeight).Range(0, UIWidget::MAX_SIZE)
        .Add("hideInactive", &UIGrid::_hideInactive);
}

void UIGrid::Start() {
    Reposition();
    SetEnabled(false);
}

void UIGrid::Update() {
    Reposition();
    SetEnabled(false);
}

void UIGrid::Reposition() {
    std::vector<Transform*> items;
    for (Transform* child : transform().Children()) {
        // A dying child would otherwise still take up a cell.
        if (child->gameObject()->IsMarkedForDestroy()) continue;
        if (_hideInactive && !child->gameObject()->ActiveSelf()) continue;
        items.push_back(child);
    }
    if (_sorting == Sorting::Alphabetic) {
        // Equal names keep their hierarchy order; names compare as text, so "Item10" comes before
        // "Item2".
        std::stable_sort(items.begin(), items.end(),
                         [](const Transform* a, const Transform* b) { return a->gameObject()->Name() < b->gameObject()->Name(); });
    }
    int x = 0, y = 0, maxX = 0, maxY = 0;
    std::vector<Vector3> positions;
    for (Transform* t : items) {
        const float z = t->LocalPosition().z;
        const Vector3 p = _arrangement == Arrangement::Horizontal ? Vector3{_cellWidth * x, -_cellHeight * y, z}
                                                                  : Vector3{_cellWidth * y, -_cellHeight * x, z};
        positions.push_back(p);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // x counts within a line and y counts lines; a maxPerLine of 0 never wraps.
        if (++x >= _maxPerLine && _maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // Shift so the pivot's point of the block of cell centres sits at the origin.
    const Vector2 po = PivotFraction(_pivot);
    const int cols = _arrangement == Arrangement::Horizontal ? maxX : maxY;
    const int rows = _arrangement == Arrangement::Horizontal ? maxY : maxX;
    // cols is the last column's index, so this spans cell centres: three columns 100 wide give
    // 200, and a fraction of 0.5 moves 0, 100, 200 to -100, 0, 100.
    const float fx = Mathf::Lerp(0.0f, cols * _cellWidth, po.x);
    const float fy = Mathf::Lerp(-rows * _cellHeight, 0.0f, po.y);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetLocalPosition({positions[i].x - fx, positions[i].y - fy, positions[i].z});
    }
    if (onReposition) onReposition();
}

} // namespace engine
