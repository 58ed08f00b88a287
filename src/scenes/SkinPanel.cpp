/*
 * Keeps the marked icon and the saved skin in step. Awake gathers the active icons and subscribes
 * to them, then Recheck looks for the one that carries the saved id. Startup and presses both end
 * in OnSkinIconPressed, which saves the id and moves the selection frame; OnDisable calls
 * Synchronism on the data.
 */
#include "src/scenes/SkinPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/data/GameDataManager.h"
#include "src/scenes/SkinIcon.h"

WIGDROP_COMPONENT(SkinPanel);

namespace {
// Children are switched on after their parent wakes, so activity is read from the objects' own
// flags up to the panel.
bool ActiveBelow(const engine::Component* c, const engine::GameObject* top) {
    for (const engine::Transform* t = &c->transform(); t; t = t->Parent()) {
        // The panel's own flag is tested too, before the match with top ends the walk.
        if (!t->gameObject()->ActiveSelf()) return false;
        if (t->gameObject() == top) return true;
    }
    return false;
}
} // namespace

void SkinPanel::Awake() {
    for (SkinIcon* icon : gameObject()->GetComponentsInChildren<SkinIcon>(true)) {
        if (!ActiveBelow(icon, gameObject())) continue;
        _icons.push_back(icon);
        // The handler holds a Ref rather than a bare this, so it can check for the panel before
        // calling it.
        engine::Ref<SkinPanel> self(this);
        _iconSubscriptions.push_back(icon->OnSkinIconPressed.Add([self](SkinIcon* pressed) {
            if (SkinPanel* panel = self.Get()) panel->OnSkinIconPressed(pressed);
        }));
    }
    // Comes after the loop because it searches _icons.
    Recheck();
}

void SkinPanel::OnDisable() {
    if (GameDataManager* data = GameDataManager::Instance()) data->Synchronism();
}

void SkinPanel::Recheck() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const int id = data->LoadPlayerSkin();
    for (const engine::Ref<SkinIcon>& ref : _icons) {
        if (SkinIcon* icon = ref.Get(); icon && icon->SkinId == id) {
            OnSkinIconPressed(icon);
            return;
        }
    }
}

void SkinPanel::OnSkinIconPressed(SkinIcon* icon) {
    if (!icon || icon == _selectedSkin.Get()) return;
    // During Recheck this writes back the id that was just loaded.
    if (GameDataManager* data = GameDataManager::Instance()) data->SavePlayerSkin(icon->SkinId);
    if (SkinIcon* previous = _selectedSkin.Get()) {
        if (engine::GameObject* frame = previous->SelectionSprite.Get()) frame->SetActive(false);
    }
    _selectedSkin = icon;
    if (engine::GameObject* frame = icon->SelectionSprite.Get()) frame->SetActive(true);
}
