/*
 * Finds the anchor on its own object once, then gives it one of three authored offsets each time
 * the base adjusts. Without an anchor nothing is set.
 */
#include "src/ui/AnchorAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIAnchor.h"

WIGDROP_COMPONENT(AnchorAdjuster);

void AnchorAdjuster::DeclareFields(engine::FieldList<AnchorAdjuster>& f) {
    f.Add("IP_XR_PixelOffset", &AnchorAdjuster::IP_XR_PixelOffset)
        .Add("IP_SE_PixelOffset", &AnchorAdjuster::IP_SE_PixelOffset)
        .Add("IPad_PixelOffset", &AnchorAdjuster::IPad_PixelOffset);
}

void AnchorAdjuster::Awake() {
    // The lookup must come before AdjustUI, which runs Execute at once; in the other order the
    // first adjustment would find no anchor.
    _anchor = gameObject()->GetComponent<engine::UIAnchor>();
    AdjustUI();
}

void AnchorAdjuster::Execute() {
    engine::UIAnchor* anchor = _anchor.Get();
    if (!anchor) return;
    switch (ClassOf(_currentAspectRate)) {
    case ScreenClass::Tall: anchor->SetPixelOffset(IP_XR_PixelOffset); break;
    case ScreenClass::Standard: anchor->SetPixelOffset(IP_SE_PixelOffset); break;
    case ScreenClass::Wide: anchor->SetPixelOffset(IPad_PixelOffset); break;
    }
}
