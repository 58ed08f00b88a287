/*
 * Keeps two on/off settings as integer preferences and one timestamp as text. Saving a switch
 * writes the preference before raising its event, so a listener that loads the setting again gets
 * the new value. The event is raised on each save, even if the value did not change.
 */
#include "src/data/SettingDataManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"

WIGDROP_COMPONENT(SettingDataManager);

SettingDataManager::SettingDataManager() {
    // A no-op entry each, so raising them never finds them empty.
    OnChangeMute.AddPermanent([](bool) {});
    OnChangeHaptic.AddPermanent([](bool) {});
}

// Only a stored 1 reads as muted; any other integer reads as not muted.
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
    // The moment is a 64-bit number, so it is formatted here and saved as text; DataManager's
    // integer Save takes only 32 bits.
    Save(LAST_VIEW_DATA_MOVE_APPS_KEY, engine::NumberFormat::Current().FormatInt(engine::DateTime::Now().ToBinary()));
}

engine::DateTime SettingDataManager::LoadLastViewDateMoreApps() {
    // Returned when no usable moment is stored: a fixed date far in the past.
    const engine::DateTime never = engine::DateTime::FromParts(2000, 1, 1, 16, 32, 0, engine::DateTime::Kind::Local);
    const std::string s = Load(LAST_VIEW_DATA_MOVE_APPS_KEY, std::string());
    if (s.empty()) return never;
    bool ok = false;
    engine::DateTime moment;
    // ok stays false both when the text is no 64-bit integer and when FromBinary rejects the
    // number, so the one test below covers both.
    if (const auto binary = engine::NumberFormat::Current().ParseInt64(s)) moment = engine::DateTime::FromBinary(*binary, &ok);
    if (ok) return moment.ToLocalTime();
    // An unusable record is reported once and read as the default; the next save mends it.
    if (!_reportedDate) {
        _reportedDate = true;
        engine::Log::Error(std::string("record ") + LAST_VIEW_DATA_MOVE_APPS_KEY + ": stored text \"" + s +
                           "\" is no moment; using the default until it is saved again");
    }
    return never;
}
