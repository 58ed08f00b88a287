#include "src/data/SettingDataManager.h"

#include "engine/content/ComponentRegistry.h"

WIGDROP_COMPONENT(SettingDataManager);

SettingDataManager::SettingDataManager() {
    // A no-op entry each, so raising them never finds them empty.
    OnChangeMute.AddPermanent([](bool) {});
    OnChangeHaptic.AddPermanent([](bool) {});
}

bool SettingDataManager::LoadIsMute() { return engine::Prefs::GetInt(IS_MUTE_KEY, MUTE_DEFULT) == 1; }

void SettingDataManager::SaveIsMute(bool isMute) {
    engine::Prefs::SetInt(IS_MUTE_KEY, isMute ? 1 : 0);
    OnChangeMute.Invoke(isMute);
}

bool SettingDataManager::LoadIsHaptic() { return engine::Prefs::GetInt(IS_HAPTIC_KEY, HAPTIC_DFT) == 1; }

void SettingDataManager::SaveIsHaptic(bool isHaptic) {
    engine::Prefs::SetInt(IS_HAPTIC_KEY, isHaptic ? 1 : 0);
    OnChangeHaptic.Invoke(isHaptic);
}

void SettingDataManager::SaveLastViewDateMoreApps() {
    Save(LAST_VIEW_DATA_MOVE_APPS_KEY, engine::NumberFormat::Current().FormatInt(engine::DateTime::Now().ToBinary()));
}

engine::DateTime SettingDataManager::LoadLastViewDateMoreApps() {
    const std::string s = Load(LAST_VIEW_DATA_MOVE_APPS_KEY, std::string());
    if (s.empty()) return engine::DateTime::FromParts(2000, 1, 1, 16, 32, 0, engine::DateTime::Kind::Local);
    const auto binary = engine::NumberFormat::Current().ParseInt64(s);
    if (!binary) throw DataFormatError("stored text \"" + s + "\" under " + LAST_VIEW_DATA_MOVE_APPS_KEY + " is not a date");
    bool ok = false;
    const engine::DateTime moment = engine::DateTime::FromBinary(*binary, &ok);
    if (!ok) throw DataFormatError("stored value " + s + " under " + LAST_VIEW_DATA_MOVE_APPS_KEY + " is no moment");
    return moment.ToLocalTime();
}
