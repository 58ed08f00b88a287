#pragma once
// Device vibration. A desktop has no vibration motor of its own; a connected game controller
// with rumble stands in for it. Every pulse is written to the event stream as `vibrate`, also
// when nothing could rumble, so headless runs and tests see what a phone would have done.
#include <string>

namespace engine {

class Haptics {
public:
    /// One pulse: `strength` 0–1, `milliseconds` long. `source` names who asked (the native
    /// method, or "Vibrate" for the platform's standard vibration). Returns whether a controller
    /// rumbled. Main loop only.
    static bool Pulse(const std::string& source, float strength, int milliseconds);
    /// Off: pulses are still reported but no device is opened (headless runs, tests). On starts
    /// the platform's controller support at once.
    static void SetDeviceEnabled(bool enabled);
    static bool DeviceEnabled();
    /// Closes the controllers opened for rumble (at the end of a run).
    static void Shutdown();
};

} // namespace engine
