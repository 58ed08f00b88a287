#pragma once
// Lays its children out in cells of cellWidth × cellHeight, maxPerLine to a line (0: one line),
// rows going down (Horizontal) or columns going right (Vertical), the first cell's centre at
// the object's origin for the TopLeft pivot. It lays out when it starts and whenever it is
// enabled again, then switches itself off; Reposition lays out at once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIGrid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    static void DeclareFields(FieldList<UIGrid>& f);
    void Start() override;
    void Update() override;

    void Reposition();
    Arrangement GetArrangement() const { return _arrangement; }
    void SetArrangement(Arrangement a) { _arrangement = a; }
    int MaxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int n) { _maxPerLine = n < 0 ? 0 : n; }
    float CellWidth() const { return _cellWidth; }
    float CellHeight() const { return _cellHeight; }
    void SetCellSize(float width, float height) {
        _cellWidth = width;
        _cellHeight = height;
    }
    void SetPivot(UIPivot pivot) { _pivot = pivot; }
    void SetSorting(Sorting s) { _sorting = s; }
    void SetHideInactive(bool hide) { _hideInactive = hide; }
    /// Called after every layout.
    std::function<void()> onReposition;

private:
    Arrangement _arrangement = Arrangement::Horizontal;
    Sorting _sorting = Sorting::None;
    UIPivot _pivot = UIPivot::TopLeft;
    int _maxPerLine = 0;
    float _cellWidth = 200.0f;
    float _cellHeight = 200.0f;
    bool _hideInactive = true;
};

} // namespace engine
