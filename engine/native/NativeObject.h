#pragma once
// An instance of a native class, made by name through NativeClassRegistry. Game code calls its
// methods by name; no result ever comes back: the native side answers, if at all, through
// NativeCallbacks on the main loop.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/native/NativeValue.h"

namespace engine {

class NativeObject {
public:
    NativeObject() = default;
    virtual ~NativeObject() = default;
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;

    /// The full class name the object was made under ("" when made directly).
    const std::string& ClassName() const { return _className; }

    /// Calls an instance method by name. The call is written to the event stream as
    /// `native_call` before the native side sees it. Main loop only.
    void Call(const std::string& method, const NativeArgs& args = {});
    template <class... Args>
    void CallWith(const std::string& method, Args&&... args) {
        Call(method, NativeArgs{ToValue(std::forward<Args>(args))...});
    }

protected:
    /// The native side of a call; what an unknown method does is the object's own affair.
    virtual void Invoke(const std::string& method, const NativeArgs& args) = 0;

private:
    friend class NativeClassRegistry;
    template <class T>
    static NativeValue ToValue(T&& v) {
        if constexpr (std::is_integral_v<std::decay_t<T>>) {
            return NativeValue(static_cast<std::int32_t>(v));
        } else {
            return NativeValue(std::string(std::forward<T>(v)));
        }
    }
    std::string _className;
};

} // namespace engine
