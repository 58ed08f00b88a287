/*
 * Awake deactivates one object and activates the other; either reference may be empty, and an
 * object named by both ends up active.
 */
#include "src/ui/PlatfromSwitcher.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

WIGDROP_COMPONENT(PlatfromSwitcher);

void PlatfromSwitcher::DeclareFields(engine::FieldList<PlatfromSwitcher>& f) {
    f.Add("ios", &PlatfromSwitcher::ios).Add("android", &PlatfromSwitcher::android);
}

void PlatfromSwitcher::Awake() {
    if (engine::GameObject* o = ios.Get()) o->SetActive(false);
    if (engine::GameObject* o = android.Get()) o->SetActive(true);
}
