#pragma once
// The clear/miss panel's watch button: plays the attempt just ended back in the game scene
// (AttemptReplays::Watch); a click, a touch or Escape skips back to this panel. Enabled while
// the stage has a kept attempt and no scene fade runs.
#include "src/ui/UIButtonAssistant.h"

class WatchReplayButtonAssistant : public UIButtonAssistant {
public:
    static void DeclareFields(engine::FieldList<WatchReplayButtonAssistant>& f);
    void Awake() override;
    void Update() override;
    void OnPressed();
};
