/*
 * Registers the viewer's authored fields, then asks for its whole object to be destroyed on Awake,
 * without calling the base's Awake.
 */
#include "src/ui/AdRegionViewer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"

WIGDROP_COMPONENT(AdRegionViewer);

void AdRegionViewer::DeclareFields(engine::FieldList<AdRegionViewer>& f) {
    // Naming bool lets the pointer to the base's member convert to a pointer to a member of this
    // class; deduction alone would not match it.
    f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad)
        .AddEnum("_bannerType", &AdRegionViewer::_bannerType,
                 {{"None", 0}, {"Top", 1}, {"BigTop", 2}, {"Bottom", 3}, {"TopAndBottom", 4}})
        .Add("_topBanner", &AdRegionViewer::_topBanner)
        .Add("_topBigBanner", &AdRegionViewer::_topBigBanner)
        .Add("_bottomBanner", &AdRegionViewer::_bottomBanner)
        .Add("_resultRectangle", &AdRegionViewer::_resultRectangle)
        .AddEnum("_rectangleType", &AdRegionViewer::_rectangleType, {{"None", 0}, {"Result", 1}});
}

void AdRegionViewer::Awake() { engine::Runtime::Current().Destroy(gameObject()); }
