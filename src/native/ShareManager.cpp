/*
 * Requests a screenshot in the preferences folder and hands its path, with the message, to the
 * SharePlugin that Awake adds to the same object. Every request uses the same file name.
 */
#include "src/native/ShareManager.h"

#include <filesystem>
#include <system_error>

#include "engine/content/ComponentRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ScreenCapture.h"
#include "src/native/SharePlugin.h"

WIGDROP_COMPONENT(ShareManager);

void ShareManager::Awake() {
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    SharePlugin* plugin = gameObject()->AddComponent<SharePlugin>();
    _sharePlugin = plugin;
    plugin->Init();
}

void ShareManager::Tweet(const std::string& shareMessage) {
    const std::filesystem::path folder = engine::Prefs::Folder();
    // Joined as text because SCREENSHOT_NAME starts with a slash: the path operator / would take
    // it as absolute and drop the folder.
    const std::string path = folder.string() + SCREENSHOT_NAME;
    // The store creates its folder on its first flush; the picture may come first.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    engine::ScreenCapture::CaptureScreenshot(path);
    if (SharePlugin* plugin = _sharePlugin.Get()) plugin->Tweet(shareMessage, path);
}
