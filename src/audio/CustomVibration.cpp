#include "src/audio/CustomVibration.h"

#include "engine/native/Haptics.h"
#include "engine/native/NativeObject.h"
#include "src/data/SettingDataManager.h"
#include "src/native/CommonNativeManager.h"

namespace {
// Read from the store at every call; without the settings record there is no vibration.
bool IsHapticOn() {
    SettingDataManager* settings = SettingDataManager::Instance();
    return settings && settings->LoadIsHaptic();
}
} // namespace

void CustomVibration::Do(EVibrationType type, bool fallback) {
    if (!IsHapticOn()) return;
    CommonNativeManager* manager = CommonNativeManager::Instance();
    engine::NativeObject* native = manager ? manager->CommonAndroidPlugin() : nullptr;
    if (native) native->Call(NATIVE_METHOD);
}

void CustomVibration::Vibrate() {
    if (!IsHapticOn()) return;
    // A phone's standard vibration lasts about 0.4 s at full strength.
    engine::Haptics::Pulse("Vibrate", 1.0f, 400);
}
