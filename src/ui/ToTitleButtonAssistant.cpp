/*
 * Handles a press on a back button according to the place set in the scene. Three of the places
 * fade to the title scene; the skin panel is closed within the current scene.
 */
#include "src/ui/ToTitleButtonAssistant.h"

#include "engine/core/GameObject.h"
#include "src/core/SceneName.h"
#include "src/scenes/SceneManager.h"
#include "src/scenes/SkinPanel.h"
#include "src/scenes/TitleManager.h"
#include "src/ui/UIButtonAssistantFields.h"
#include "src/ui/Window.h"

WIGDROP_COMPONENT(ToTitleButtonAssistant);

void ToTitleButtonAssistant::DeclareFields(engine::FieldList<ToTitleButtonAssistant>& f) {
    DeclareAssistantFields(f);
    f.AddEnum("_location", &ToTitleButtonAssistant::_location,
              {{"Game", 0}, {"Result", 1}, {"StageSelect", 2}, {"Skin", 3}});
}

void ToTitleButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void ToTitleButtonAssistant::OnPressed() {
    if (_location == Location::Skin) {
        TitleManager* title = TitleManager::Instance();
        if (!title) return;
        // Hide may only start a closing tween, so ShowBaldMan runs without waiting for the panel
        // to disappear. Without a title manager the press ends above and no scene change follows.
        if (SkinPanel* skin = title->Skin.Get()) Window::Hide(skin->gameObject());
        title->ShowBaldMan();
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->MoveSceneFade(SceneName::TITLE);
}
