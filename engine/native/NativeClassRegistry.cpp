/*
 * Keeps a table from class name to factory and makes objects from it. Create runs the factory,
 * stamps the class name on the result and hands it out as a shared pointer. Passing Register's
 * return value back to it restores the earlier state; an empty factory removes the class.
 */
#include "engine/native/NativeClassRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, NativeClassRegistry::Factory>& Classes() {
    static std::map<std::string, NativeClassRegistry::Factory> classes;
    return classes;
}
} // namespace

NativeClassRegistry::Factory NativeClassRegistry::Register(const std::string& className, Factory factory) {
    auto& classes = Classes();
    Factory previous;
    // The moved-from entry does not linger: the branches below either overwrite or erase it.
    if (auto it = classes.find(className); it != classes.end()) previous = std::move(it->second);
    if (factory) {
        classes[className] = std::move(factory);
    } else {
        classes.erase(className);
    }
    return previous;
}

bool NativeClassRegistry::Has(const std::string& className) { return Classes().count(className) != 0; }

std::shared_ptr<NativeObject> NativeClassRegistry::Create(const std::string& className) {
    auto& classes = Classes();
    auto it = classes.find(className);
    if (it == classes.end()) {
        Log::Error("no native class named '" + className + "' is registered");
        return nullptr;
    }
    std::unique_ptr<NativeObject> made = it->second();
    if (!made) {
        Log::Error("the native class '" + className + "' made no object");
        return nullptr;
    }
    // Set after construction, so the object's own constructor still sees an empty name.
    made->_className = className;
    return std::shared_ptr<NativeObject>(std::move(made));
}

} // namespace engine
