/*
 * Creates the plugin that holds the native object and passes review, store and analytics requests
 * on to it. The requests do nothing while _commonNativePlugin is null, as it is before Awake.
 */
#include "src/native/CommonNativeManager.h"

#include "engine/content/ComponentRegistry.h"
#include "src/core/DebugLog.h"
#include "src/native/CommonNativePlugin.h"

WIGDROP_COMPONENT(CommonNativeManager);

void CommonNativeManager::Awake() {
    // A duplicate returns before adding a plugin, so it does not initialise a second one.
    if (Instance() != this) {
        engine::Runtime::Current().Destroy(gameObject());
        return;
    }
    CommonNativePlugin* plugin = gameObject()->AddComponent<CommonNativePlugin>();
    _commonNativePlugin = plugin;
    plugin->Init();
}

engine::NativeObject* CommonNativeManager::CommonAndroidPlugin() const {
    // Null has two causes here: no plugin component, or a plugin without a native object.
    CommonNativePlugin* plugin = _commonNativePlugin.Get();
    return plugin ? plugin->AndroidPlugin() : nullptr;
}

void CommonNativeManager::ShowReviewPopUp() {
    if (CommonNativePlugin* plugin = _commonNativePlugin.Get()) plugin->ShowReviewPopUp();
}

void CommonNativeManager::ReportAnalytic(const std::string& key) {
    // Logged before the plugin check, so the key shows up even when nothing can be sent.
    DebugLog::Log("Report Analytic: " + key);
    CommonNativePlugin* plugin = _commonNativePlugin.Get();
    if (!plugin) return;
    plugin->ReportToFacebookAnalytic(key);
    plugin->ReportToFlurry(key);
}

void CommonNativeManager::ShowMoreApps() {
    if (CommonNativePlugin* plugin = _commonNativePlugin.Get()) plugin->ShowMoreApps();
}

void CommonNativeManager::ShowAppStoreInApp(int id) {
    if (CommonNativePlugin* plugin = _commonNativePlugin.Get()) plugin->ShowAppStoreInApp(id);
}
