#pragma once
// Owner of the run's one native object, and the facade for review and analytics. A later
// duplicate removes its whole object when it is created.
#include <string>

#include "src/core/SingletonComponent.h"

class CommonNativePlugin;
namespace engine {
class NativeObject;
}

class CommonNativeManager : public SingletonComponent<CommonNativeManager> {
public:
    void Awake() override;

    /// The native object every service call goes to; null before creation or without one.
    engine::NativeObject* CommonAndroidPlugin() const;

    void ShowReviewPopUp();
    /// Both analytics services get the key, the first one first.
    void ReportAnalytic(const std::string& key);
    void ShowAppStoreInApp(int id);
    void ShowMoreApps();

private:
    engine::Ref<CommonNativePlugin> _commonNativePlugin;
};
