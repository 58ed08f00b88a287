#pragma once
// What the game knows about its screen and device. The size is the one the game sees: the
// window's drawable size in pixels (full pixel size on high-DPI screens), or the fixed size
// given with --screen (the window then letterboxes it). Readable at any time; before a window
// exists it is the default 540 × 960.
#include <string>

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    /// Dots per inch of the display (96 when unknown or headless).
    static float Dpi();
    /// The machine's model name (/sys/devices/virtual/dmi/id/product_name), else "Desktop".
    static const std::string& DeviceModel();
    /// The system language as an English name ("English", "Japanese", "Chinese", ...), from
    /// the locale (LC_ALL, LC_MESSAGES, LANG); "Unknown" when none is set or it is "C".
    static const std::string& SystemLanguage();
    /// The two-letter language code of the locale ("en", "ja"); empty when unknown.
    static const std::string& LanguageCode();

    // --- platform side ------------------------------------------------------------------
    /// Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    /// Overrides the device facts (tests and tools); empty strings restore the detected ones.
    static void OverrideDevice(const std::string& model, const std::string& locale);
};

} // namespace engine
