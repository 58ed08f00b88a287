/*
 * Adds one press action to the common button: after the click sound, it asks the ad manager for an
 * interstitial, or does nothing without a manager.
 */
#include "src/ui/TitleAdButtonAssistant.h"

#include "src/native/AdManager.h"
#include "src/ui/UIButtonAssistantFields.h"

WIGDROP_COMPONENT(TitleAdButtonAssistant);

void TitleAdButtonAssistant::DeclareFields(engine::FieldList<TitleAdButtonAssistant>& f) { DeclareAssistantFields(f); }

void TitleAdButtonAssistant::Awake() {
    UIButtonAssistant::Awake();
    AddClickHandler([this] { OnPressed(); });
}

void TitleAdButtonAssistant::OnPressed() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}
