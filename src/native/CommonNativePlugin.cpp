/*
 * Sends review, analytics and app list requests by method name to the native object this plugin
 * holds. Each request is skipped while _androidPlugin is null.
 */
#include "src/native/CommonNativePlugin.h"

#include "engine/content/ComponentRegistry.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(CommonNativePlugin);

void CommonNativePlugin::Init() { NativePlugin::Init(ANDROID_CLASS_NAME); }

void CommonNativePlugin::ShowReviewPopUp() {
    if (_androidPlugin) _androidPlugin->Call("showReviewPopup");
}

void CommonNativePlugin::ReportToFacebookAnalytic(const std::string& key) {
    if (_androidPlugin) _androidPlugin->CallWith("reportToFacebookAnalytic", key);
}

void CommonNativePlugin::ReportToFlurry(const std::string& key) {
    // The log line appears even without a native object, so it does not prove that the report was
    // sent.
    DebugLog::Log("ReportToFlurry : " + key);
    if (_androidPlugin) _androidPlugin->CallWith("reportToFlurry", key);
}

void CommonNativePlugin::ShowAppStoreInApp(int id) {}

void CommonNativePlugin::ShowMoreApps() {
    if (_androidPlugin) _androidPlugin->Call("showMoreApps");
}
