/*
 * Start decides whether the badge shows, from the days since the list was last viewed, and adds
 * the click handler. A press saves the view date before it asks for the list.
 */
#include "src/ui/PebbloButtonAssistan.h"

#include "engine/core/DateTime.h"
#include "src/data/SettingDataManager.h"
#include "src/native/CommonNativeManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(PebbloButtonAssistan);

void PebbloButtonAssistan::DeclareFields(engine::FieldList<PebbloButtonAssistan>& f) {
    DeclareAssistantFields(f);
    f.Add("_newBadge", &PebbloButtonAssistan::_newBadge);
}

void PebbloButtonAssistan::Start() {
    // Without a settings manager the badge stays as the scene has it, but the button still gets
    // its handler.
    if (SettingDataManager* settings = SettingDataManager::Instance()) {
        const double days = engine::DateTime::Now().DaysSince(settings->LoadLastViewDateMoreApps());
        // 9.9 days count as 9 and leave the badge off; 10.0 turns it on. A last view in the future
        // gives zero or less, so no badge.
        const long long wholeDays = static_cast<long long>(days);  // toward zero
        if (engine::GameObject* badge = _newBadge.Get()) badge->SetActive(wholeDays >= INTERVAL_MOREAPPS_LASTVIEW);
    }
    AddClickHandler([this] { OnPressed(); });
}

void PebbloButtonAssistan::OnPressed() {
    if (engine::GameObject* badge = _newBadge.Get()) badge->SetActive(false);
    if (SettingDataManager* settings = SettingDataManager::Instance()) {
        settings->SaveLastViewDateMoreApps();
        // The badge must stay off after a restart even if the game is closed from the list.
        settings->Synchronism();
    }
    if (CommonNativeManager* native = CommonNativeManager::Instance()) native->ShowMoreApps();
}
