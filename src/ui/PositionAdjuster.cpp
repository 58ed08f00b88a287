/*
 * Execute picks one of three authored positions by the screen class of the current aspect rate and
 * sets it outright, so running it again gives the same result.
 */
#include "src/ui/PositionAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

WIGDROP_COMPONENT(PositionAdjuster);

void PositionAdjuster::DeclareFields(engine::FieldList<PositionAdjuster>& f) {
    f.Add("IP_XR_Pos", &PositionAdjuster::IP_XR_Pos)
        .Add("IP_SE_Pos", &PositionAdjuster::IP_SE_Pos)
        .Add("IPad_Pos", &PositionAdjuster::IPad_Pos);
}

// Overwrites all three authored values; until one is edited, every screen class gives the same
// position.
void PositionAdjuster::CopyPosition() { IP_XR_Pos = IP_SE_Pos = IPad_Pos = transform().LocalPosition(); }

void PositionAdjuster::Execute() {
    switch (ClassOf(_currentAspectRate)) {
    case ScreenClass::Tall: transform().SetLocalPosition(IP_XR_Pos); break;
    case ScreenClass::Standard: transform().SetLocalPosition(IP_SE_Pos); break;
    case ScreenClass::Wide: transform().SetLocalPosition(IPad_Pos); break;
    }
}
