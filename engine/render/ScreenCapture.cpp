/*
 * Passes capture requests to the active renderer, either queued by path or drawn and written at
 * once. Without a renderer, the queued kind logs an error and the immediate kind returns false,
 * filling `error` if given.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    Renderer* r = Renderer::Active();
    if (!r) {
        Log::Error("screen capture of '" + path + "': nothing is being drawn (no renderer)");
        return;
    }
    r->QueueCapture(path);
}

bool ScreenCapture::CaptureNow(const std::string& path, std::string* error) {
    Renderer* r = Renderer::Active();
    if (!r) {
        if (error) *error = "nothing is being drawn (no renderer)";
        return false;
    }
    return r->CaptureNow(path, error);
}

} // namespace engine
