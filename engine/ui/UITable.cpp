/*
 * Measures each child's widgets, derives column widths and row heights from the largest cells,
 * then places the children and shifts the whole table by its pivot. Start and Update both run one
 * layout and disable the component, so enabling it again requests a single new pass.
 */
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"

namespace engine {

WIGDROP_COMPONENT(UITable);
WIGDROP_UI_METHOD(UITable, Reposition);

void UITable::DeclareFields(FieldList<UITable>& f) {
    f.Add("columns", &UITable::_columns)
        .AddEnum("direction", &UITable::_direction, {{"Down", 0}, {"Up", 1}})
        .AddEnum("pivot", &UITable::_pivot, PivotNames())
        .Add("padding", &UITable::_padding)
        .Add("hideInactive", &UITable::_hideInactive)
        .Add("sorted", &UITable::_sorted);
}

void UITable::Start() {
    Reposition();
    SetEnabled(false);
}

void UITable::Update() {
    Reposition();
    SetEnabled(false);
}

// Corners go through world space into the parent's space, so the child's scale and rotation count.
// Subtracting its position makes the result independent of where it stands, so repeated layouts do
// not drift.
bool UITable::ChildBounds(const Transform& child, Vector2& min, Vector2& max) {
    bool any = false;
    const Transform* parent = child.Parent();
    const Vector3 origin = child.LocalPosition();
    for (const UIWidget* w : child.gameObject()->GetComponentsInChildren<UIWidget>()) {
        if (!w->Enabled()) continue;
        for (const Vector3& corner : w->WorldCorners()) {
            Vector3 p = parent ? parent->InverseTransformPoint(corner) : corner;
            p = p - origin;
            if (!any) {
                min = max = p.XY();
                any = true;
            } else {
                min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            }
        }
    }
    // A child without enabled widgets measures zero but still takes a cell with its padding.
    if (!any) min = max = {};
    return any;
}

void UITable::Reposition() {
    std::vector<Transform*> items;
    for (Transform* child : transform().Children()) {
        if (child->gameObject()->IsMarkedForDestroy()) continue;
        if (_hideInactive && !child->gameObject()->ActiveSelf()) continue;
        items.push_back(child);
    }
    if (_sorted) {
        // Names compare as plain text, so "Item10" comes before "Item2"; equal names keep their
        // child order.
        std::stable_sort(items.begin(), items.end(),
                         [](const Transform* a, const Transform* b) { return a->gameObject()->Name() < b->gameObject()->Name(); });
    }
    const size_t n = items.size();
    // At least one column, even with no items, because the count is a divisor below.
    const size_t cols = _columns > 0 ? static_cast<size_t>(_columns) : std::max<size_t>(n, 1);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, the last holding one item.
    const size_t rows = (n + cols - 1) / cols;
    std::vector<Vector2> mins(n), maxs(n);
    std::vector<float> colWidth(cols, 0.0f), rowHeight(rows, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        ChildBounds(*items[i], mins[i], maxs[i]);
        colWidth[i % cols] = std::max(colWidth[i % cols], maxs[i].x - mins[i].x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], maxs[i].y - mins[i].y);
    }
    // Each cell's top-left corner goes to the running offsets (bottom-left going up).
    std::vector<Vector3> positions(n);
    float yOffset = 0.0f;
    for (size_t r = 0; r < rows; ++r) {
        float xOffset = 0.0f;
        for (size_t c = 0; c < cols && r * cols + c < n; ++c) {
            const size_t i = r * cols + c;
            const float z = items[i]->LocalPosition().z;
            // Subtracting the child's own edge aligns it whatever its pivot. With padding 5 and
            // bounds from -50 to 50, the first x is 0 + 5 + 50 = 55, which puts the left edge at
            // 5.
            const float x = xOffset + _padding.x - mins[i].x;
            const float y = _direction == Direction::Down ? -(yOffset + _padding.y) - maxs[i].y : yOffset + _padding.y - mins[i].y;
            positions[i] = {x, y, z};
            xOffset += colWidth[c] + _padding.x * 2.0f;
        }
        yOffset += rowHeight[r] + _padding.y * 2.0f;
    }
    float totalWidth = 0.0f;
    for (float w : colWidth) totalWidth += w + _padding.x * 2.0f;
    const float totalHeight = yOffset;
    const Vector2 po = PivotFraction(_pivot);
    const float fx = Mathf::Lerp(0.0f, totalWidth, po.x);
    // Going down, the table spans -totalHeight to 0. At height 200 and a fraction of 0.5 this
    // gives -100, and subtracting it raises every item by 100.
    const float fy = _direction == Direction::Down ? Mathf::Lerp(-totalHeight, 0.0f, po.y) : Mathf::Lerp(0.0f, totalHeight, po.y);
    for (size_t i = 0; i < n; ++i) items[i]->SetLocalPosition({positions[i].x - fx, positions[i].y - fy, positions[i].z});
    // Runs after all items are placed, and also for an empty table.
    if (onReposition) onReposition();
}

} // namespace engine
