#pragma once
// A progress bar the player sets by pressing and dragging on it (its hit box is on the slider's
// object): the value follows the touch along the fill direction and the change handlers run.
#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIProgressBar.h"

namespace engine {

class UISlider : public UIProgressBar, public UIEventReceiver {
public:
    static void DeclareFields(FieldList<UISlider>& f);

    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
};

} // namespace engine
