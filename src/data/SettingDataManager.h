#pragma once
// The player's settings: mute and vibration as integer entries of the preference store, and the
// moment the player last opened the list of the maker's other apps.
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "src/data/DataManager.h"

class SettingDataManager : public DataManager<SettingDataManager> {
public:
    static constexpr const char* IS_MUTE_KEY = "IS_MUTE_KEY";
    static constexpr int MUTE_DEFULT = 0;
    static constexpr const char* IS_HAPTIC_KEY = "IS_HAPTIC_KEY";
    static constexpr int HAPTIC_DFT = 0;
    static constexpr const char* LAST_VIEW_DATA_MOVE_APPS_KEY = "LAST_VIEW_DATA_MOVE_APPS_KEY";

    SettingDataManager();

    bool LoadIsMute();
    /// Stores 1 or 0, then raises OnChangeMute, also when the value did not change.
    void SaveIsMute(bool isMute);
    bool LoadIsHaptic();
    void SaveIsHaptic(bool isHaptic);
    /// Stores the current local moment in the 64-bit binary date form, as text.
    void SaveLastViewDateMoreApps();
    /// The stored moment in local time; 2000-01-01 16:32:00 local when none is stored, or (with
    /// one message) when the stored text is no moment.
    engine::DateTime LoadLastViewDateMoreApps();

    engine::Event<bool> OnChangeMute;
    engine::Event<bool> OnChangeHaptic;

private:
    bool _reportedDate = false;
};
