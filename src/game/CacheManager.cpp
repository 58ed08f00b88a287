#include "src/game/CacheManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"

WIGDROP_COMPONENT(CacheManager);

void CacheManager::Awake() {
    if (Instance() != this) {
        // A later copy goes; the object it sits on may hold other things.
        engine::Runtime::Current().Destroy(this);
        return;
    }
    engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    IsClear = false;
    StageNo = 1;
}
