#pragma once
// Base of every manager: T::Instance() finds the live instance lazily and caches it. A
// destroyed instance reads as empty, so the next read searches again.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "src/core/DebugLog.h"

template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = _instance.Get()) return cached;
        T* found = engine::Runtime::Exists() ? engine::Runtime::Current().template FindObjectOfType<T>() : nullptr;
        _instance = found;
        if (!found) DebugLog::LogError("An instance of " + ShortTypeName() + " is needed in the scene, but there is none.");
        return found;
    }
    /// The cached instance without a search (tests, and checks that must not log).
    static T* CachedInstance() { return _instance.Get(); }

private:
    static std::string ShortTypeName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && d ? d : typeid(T).name();
        std::free(d);
        return name;
    }
    static inline engine::Ref<T> _instance;
};
