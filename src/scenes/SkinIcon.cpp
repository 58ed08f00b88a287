/*
 * Connects one icon's button to the panel that owns the choice of skin. Awake locks the icon when
 * its id is beyond the last skin, then hooks the click to OnPressed, which passes this icon on
 * through OnSkinIconPressed; saving the choice is left to the subscriber.
 */
#include "src/scenes/SkinIcon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(SkinIcon);

void SkinIcon::DeclareFields(engine::FieldList<SkinIcon>& f) {
    f.Add("SkinId", &SkinIcon::SkinId)
        .Add("SkinSprite", &SkinIcon::SkinSprite)
        .Add("SelectionSprite", &SkinIcon::SelectionSprite)
        .Add("LockSprite", &SkinIcon::LockSprite);
}

void SkinIcon::Awake() {
    engine::UIButton* button = gameObject()->GetComponent<engine::UIButton>();
    // Ids count from 0: with 4 skins, 3 is the last usable id and 4 is locked.
    if (SkinId > ValueData::SKIN_NUM - 1) {
        if (engine::GameObject* lock = LockSprite.Get()) lock->SetActive(true);
        if (engine::GameObject* selection = SelectionSprite.Get()) selection->SetActive(false);
        if (button) button->SetIsEnabled(false);
    }
    // A disabled button takes no click, so a locked icon never raises its event.
    if (button) button->AddOnClick(engine::EventDelegate(this, [this] { OnPressed(); }));
}

void SkinIcon::OnPressed() {
    if (OnSkinIconPressed.Count() > 0) OnSkinIconPressed.Invoke(this);
}

void SkinIcon::SetSelected(bool selected) {
    if (engine::GameObject* selection = SelectionSprite.Get()) selection->SetActive(selected);
}
