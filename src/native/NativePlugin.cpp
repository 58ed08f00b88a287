/*
 * Turns a short class name into a full one, creates the native object registered under it, and
 * gives plugins access to the object held by the common manager. A plugin that passes an empty
 * name to Init gets no object of its own and makes its calls through CommonNativeObject().
 */
#include "src/native/NativePlugin.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/native/NativeClassRegistry.h"
#include "src/core/DebugLog.h"
#include "src/native/CommonNativeManager.h"

std::string NativePlugin::FullClassName(const std::string& androindClassName) {
    std::string full = ANDROIND_CLASS_NAME_FORMAT;
    const std::string placeholder = "{0}";
    const auto at = full.find(placeholder);
    // Only the first placeholder is replaced; a format without one would be returned unchanged.
    if (at != std::string::npos) full.replace(at, placeholder.size(), androindClassName);
    return full;
}

void NativePlugin::Init(const std::string& androindClassName) {
    if (androindClassName.empty()) return;
    const std::string fullName = FullClassName(androindClassName);
    DebugLog::Log("ネイティブプラグイン名 : " + fullName);
    _androidPlugin = engine::NativeClassRegistry::Create(fullName);
}

engine::NativeObject* NativePlugin::CommonNativeObject() {
    CommonNativeManager* manager = CommonNativeManager::Instance();
    return manager ? manager->CommonAndroidPlugin() : nullptr;
}
