/*
 * Keeps one manager object across scene loads and sets the time scale and frame rate for the run.
 * Both duplicate checks come first, so a copy that is removed changes neither setting.
 */
#include "src/scenes/CommonManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

WIGDROP_COMPONENT(CommonManager);

void CommonManager::Awake() {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (runtime.FindGameObjectsWithTag(gameObject()->Tag()).size() > 1) {
        runtime.DestroyImmediate(gameObject());
        return;
    }
    if (Instance() != this) {
        // Here the object's tag is unique, so only this extra component goes and the object stays.
        runtime.DestroyImmediate(this);
        return;
    }
    runtime.DontDestroyOnLoad(gameObject());
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}
