/*
 * Computes the height left between two margins and gives that window to the clipping panel and, if
 * one is set, to the drag widget.
 */
#include "src/ui/ScrollAreaFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(ScrollAreaFitter);

void ScrollAreaFitter::DeclareFields(engine::FieldList<ScrollAreaFitter>& f) {
    f.Add("_topMargin", &ScrollAreaFitter::_topMargin)
        .Add("_bottomMargin", &ScrollAreaFitter::_bottomMargin)
        .Add("_minHeight", &ScrollAreaFitter::_minHeight)
        .Add("_dragArea", &ScrollAreaFitter::_dragArea);
}

// With margins of 200 and 100 a screen 1136 units tall gives 836. One 400 tall leaves 100, so the
// default minimum of 200 wins and the window reaches past the bottom margin.
float ScrollAreaFitter::WindowHeight(float screenUIHeight) const {
    return std::max(_minHeight, screenUIHeight - _topMargin - _bottomMargin);
}

void ScrollAreaFitter::Awake() {
    engine::UIPanel* panel = gameObject()->GetComponent<engine::UIPanel>();
    if (!panel) {
        DebugLog::LogError("ScrollAreaFitter needs a clipping UIPanel on its object.");
        return;
    }
    const float height = WindowHeight(engine::UIRoot::Size().y);
    engine::Vector3 p = transform().LocalPosition();
    transform().SetLocalPosition({p.x, -_topMargin, p.z});
    const float width = panel->ClipSize().x;
    // The clip centre lies half the height below the panel's origin, which keeps the window's top
    // edge at the origin: a height of 836 gives a centre of -418 and edges at 0 and -836.
    panel->SetRect(panel->ClipCenter().x, -height * 0.5f, width, height);
    if (engine::UIWidget* area = _dragArea.Get()) {
        engine::Vector3 a = area->transform().LocalPosition();
        // This offset includes _topMargin, so the widget covers the window when it shares the
        // panel's parent and is placed by its centre.
        area->transform().SetLocalPosition({a.x, -_topMargin - height * 0.5f, a.z});
        area->SetDimensions(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    }
}
