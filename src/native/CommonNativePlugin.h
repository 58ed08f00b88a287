#pragma once
// The plugin that owns the run's native object; review and analytics go straight to it.
#include <string>

#include "src/native/NativePlugin.h"

class CommonNativePlugin : public NativePlugin {
public:
    static constexpr const char* ANDROID_CLASS_NAME = "CommonPlugin";

    void Init();
    engine::NativeObject* AndroidPlugin() const { return _androidPlugin.get(); }

    void ShowReviewPopUp();
    void ReportToFacebookAnalytic(const std::string& key);
    void ReportToFlurry(const std::string& key);
    /// The in-app store page exists only on the phone's store; nothing happens here.
    void ShowAppStoreInApp(int id);
    /// The list of the maker's other apps, which the native side shows.
    void ShowMoreApps();
};
