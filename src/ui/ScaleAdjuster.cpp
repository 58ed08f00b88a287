/*
 * Picks one of three authored scales by the class that ClassOf gives for _currentAspectRate and
 * writes it over the object's local scale.
 */
#include "src/ui/ScaleAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

WIGDROP_COMPONENT(ScaleAdjuster);

void ScaleAdjuster::DeclareFields(engine::FieldList<ScaleAdjuster>& f) {
    f.Add("IP_XR_Scale", &ScaleAdjuster::IP_XR_Scale)
        .Add("IP_SE_Scale", &ScaleAdjuster::IP_SE_Scale)
        .Add("IPad_Scale", &ScaleAdjuster::IPad_Scale);
}

void ScaleAdjuster::Execute() {
    // There is no default case: a class other than these three would leave the scale as it was.
    switch (ClassOf(_currentAspectRate)) {
    case ScreenClass::Tall: transform().SetLocalScale(IP_XR_Scale); break;
    case ScreenClass::Standard: transform().SetLocalScale(IP_SE_Scale); break;
    case ScreenClass::Wide: transform().SetLocalScale(IPad_Scale); break;
    }
}
