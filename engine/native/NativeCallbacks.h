#pragma once
// Callbacks from the native side: (object name, method name, one text). They are queued and
// delivered at one fixed point of the frame, the input step (see Runtime.h), never inside the
// native call that caused them. Only methods that a component type registered as callable can be
// reached; a callback to any other name is logged and dropped, so the native side cannot call
// into arbitrary game code.
#include <functional>
#include <string>
#include <typeindex>

namespace engine {

class Component;
class Runtime;

class NativeCallbacks {
public:
    using Handler = std::function<void(Component& receiver, const std::string& arg)>;

    /// Makes `method` of components of exactly type C reachable. Register once per type, for
    /// example from a static initialiser beside the component; a second registration replaces.
    template <class C>
    static void RegisterCallable(const std::string& method, void (C::*fn)(const std::string&)) {
        RegisterCallable(std::type_index(typeid(C)), method,
                         [fn](Component& c, const std::string& arg) { (static_cast<C&>(c).*fn)(arg); });
    }
    /// A method without a parameter: the text is ignored.
    template <class C>
    static void RegisterCallable(const std::string& method, void (C::*fn)()) {
        RegisterCallable(std::type_index(typeid(C)), method,
                         [fn](Component& c, const std::string&) { (static_cast<C&>(c).*fn)(); });
    }
    static void RegisterCallable(std::type_index type, const std::string& method, Handler handler);
    static bool IsCallable(std::type_index type, const std::string& method);

    /// Queues a callback for the active object named `objectName`. Safe from any thread; the
    /// delivery itself is always on the main loop.
    static void Send(const std::string& objectName, const std::string& method, const std::string& arg = "");
    /// Delivers what was queued before this call, in order, to every component of the object
    /// that registered the method. Callbacks sent meanwhile wait for the next delivery; a nested
    /// call does nothing. Written to the event stream as `native_callback`.
    static void Deliver();
    static size_t PendingCount();
    /// Drops everything queued (a runtime ending, tests).
    static void Clear();

    /// Adds the delivery point to the runtime's frame (its input step). The app does it for its
    /// runtime; a test does it for its own.
    static void AttachTo(Runtime& runtime);
    static void DetachFrom(Runtime& runtime);
};

} // namespace engine
