#include "src/audio/CustomVibration.h"

#include "engine/native/Haptics.h"
#include "engine/native/NativeObject.h"
#include "src/audio/VibrationSettingSeam.h"
#include "src/native/CommonNativeManager.h"

void CustomVibration::Do(EVibrationType type, bool fallback) {
    if (!VibrationSettingSeam::IsHaptic()) return;
    CommonNativeManager* manager = CommonNativeManager::Instance();
    engine::NativeObject* native = manager ? manager->CommonAndroidPlugin() : nullptr;
    if (native) native->Call(NATIVE_METHOD);
}

void CustomVibration::Vibrate() {
    if (!VibrationSettingSeam::IsHaptic()) return;
    // A phone's standard vibration lasts about 0.4 s at full strength.
    engine::Haptics::Pulse("Vibrate", 1.0f, 400);
}
