#pragma once
// The "more apps" button: a "new" badge shows when the player has not opened the list for ten
// whole days; a press clears it, records the moment and asks the native side for the list.
#include "engine/core/GameObject.h"
#include "src/ui/UIButtonAssistant.h"

class PebbloButtonAssistan : public UIButtonAssistant {
public:
    static constexpr int INTERVAL_MOREAPPS_LASTVIEW = 10;

    static void DeclareFields(engine::FieldList<PebbloButtonAssistan>& f);
    void Start() override;
    void OnPressed();

private:
    engine::Ref<engine::GameObject> _newBadge;
};
