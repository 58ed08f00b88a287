#pragma once
// Native classes by full class name. On the desktop the game registers stand-ins for the classes
// a phone build would reach over its platform bridge; tests register recording ones.
#include <functional>
#include <memory>
#include <string>

#include "engine/native/NativeObject.h"

namespace engine {

class NativeClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<NativeObject>()>;

    /// Registers (or replaces) the class; returns the factory it replaced, empty if none, so a
    /// test can put the previous one back.
    static Factory Register(const std::string& className, Factory factory);
    static bool Has(const std::string& className);
    /// A new instance made with the class's constructor without arguments; null, with an error
    /// logged, when no such class is registered or the factory made nothing.
    static std::shared_ptr<NativeObject> Create(const std::string& className);
};

} // namespace engine
