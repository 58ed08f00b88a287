#pragma once
// Pictures of the screen as PNG files.
#include <string>

namespace engine {

class ScreenCapture {
public:
    /// Writes the picture of the current frame once it has been drawn (at the end of this
    /// frame's render step, also when headless). Failures are reported through Log::Error.
    static void CaptureScreenshot(const std::string& path);
    /// Draws the current state now (if this frame is not drawn yet) and writes it; false with
    /// `error` when there is no render target or the file cannot be written.
    static bool CaptureNow(const std::string& path, std::string* error = nullptr);
};

} // namespace engine
