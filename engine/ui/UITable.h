#pragma once
// Lays its children out in a table of `columns` columns (0: one row) by their actual sizes (the
// bounds of the widgets inside each child): every column as wide as its widest cell, every row
// as tall as its tallest, `padding` around each cell, going down (or up) from the origin.
// Lays out when it starts and when enabled again, then switches itself off.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITable : public Component {
public:
    enum class Direction { Down, Up };

    static void DeclareFields(FieldList<UITable>& f);
    void Start() override;
    void Update() override;

    void Reposition();
    void SetColumns(int columns) { _columns = columns < 0 ? 0 : columns; }
    int Columns() const { return _columns; }
    void SetPadding(Vector2 padding) { _padding = padding; }
    void SetDirection(Direction d) { _direction = d; }
    void SetPivot(UIPivot pivot) { _pivot = pivot; }
    std::function<void()> onReposition;

    /// Bounds of the visible widgets under `child`, in its parent's units relative to its own
    /// position (so with its scale).
    static bool ChildBounds(const Transform& child, Vector2& min, Vector2& max);

private:
    int _columns = 0;
    Direction _direction = Direction::Down;
    UIPivot _pivot = UIPivot::TopLeft;
    Vector2 _padding;
    bool _hideInactive = true;
    bool _sorted = false;
};

} // namespace engine
