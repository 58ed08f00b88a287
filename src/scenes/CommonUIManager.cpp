/*
 * Lets one instance stand; any other destroys its own object in Awake.
 */
#include "src/scenes/CommonUIManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"

WIGDROP_COMPONENT(CommonUIManager);

void CommonUIManager::Awake() {
    if (Instance() != this) engine::Runtime::Current().Destroy(gameObject());
}
