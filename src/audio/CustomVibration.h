#pragma once
// The entry point for haptic feedback. Nothing happens while the player's vibration setting is
// off; the setting is read at every call, so a change in the settings counts at once.
#include "src/audio/EVibrationType.h"

class CustomVibration {
public:
    /// One short tap through the native object; type and fallback state the caller's intent only.
    static void Do(EVibrationType type, bool fallback = false);
    /// The platform's standard vibration (not the native object).
    static void Vibrate();

    static constexpr const char* NATIVE_METHOD = "vibrateSuperLight";
};
