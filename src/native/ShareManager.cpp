#include "src/native/ShareManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/prefs/Prefs.h"
#include "src/native/PlatformSeam.h"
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
    PlatformSeam::CaptureScreen(SCREENSHOT_NAME);
    const std::string path = engine::Prefs::Folder().string() + SCREENSHOT_NAME;
    if (SharePlugin* plugin = _sharePlugin.Get()) plugin->Tweet(shareMessage, path);
}
