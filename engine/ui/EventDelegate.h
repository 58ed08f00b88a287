#pragma once
// A handler that a UI element calls (button clicks, slider changes, finished tweens): either a
// function set by code, or a scene binding to a method that a component type registered as
// callable. In a scene file a binding reads
//   "onClick": [{"target": "<id of a component or object>", "method": "Open"}]
// and a type registers its callable methods once, in its .cpp:
//   WIGDROP_UI_METHOD(Window, Open);
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class LoadContext;
class CopyMap;

struct EventDelegate {
    using Callback = std::function<void()>;

    EventDelegate() : serial(NextSerial()) {}
    EventDelegate(Callback fn, bool once = false) : callback(std::move(fn)), oneShot(once), serial(NextSerial()) {}
    EventDelegate(Component* component, std::string methodName, bool once = false)
        : target(component), method(std::move(methodName)), oneShot(once), serial(NextSerial()) {}
    /// A function that belongs to `owner`: skipped once the owner is destroyed (so a lambda
    /// capturing the owner never runs on a dead one).
    EventDelegate(Component* owner, Callback fn, bool once = false)
        : callback(std::move(fn)), target(owner), oneShot(once), guarded(owner != nullptr), serial(NextSerial()) {}

    /// A function, or a live target with a registered method of that name.
    bool IsValid() const;
    /// Calls it; false (and nothing happens) when it is not valid.
    bool Execute() const;

    /// Calls every entry in order; a one-shot entry is removed after it ran. Entries added
    /// while the list runs wait for the next call; entries removed meanwhile are skipped.
    static void Execute(std::vector<EventDelegate>& list);
    /// Makes `d` the only entry.
    static void Set(std::vector<EventDelegate>& list, EventDelegate d);
    static void Add(std::vector<EventDelegate>& list, EventDelegate d);

    /// Scene-callable methods: `call` runs the method when the component is of the right type,
    /// `accepts` tells whether it is.
    static void RegisterMethod(const std::string& name, std::function<bool(Component*)> call,
                               std::function<bool(const Component*)> accepts);
    static bool HasMethod(const Component* component, const std::string& name);
    template <class T>
    static bool Register(const char* name, void (T::*fn)()) {
        RegisterMethod(name, [fn](Component* c) {
            if (T* t = dynamic_cast<T*>(c)) {
                (t->*fn)();
                return true;
            }
            return false;
        }, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        return true;
    }

    Callback callback;
    Ref<Component> target;
    std::string method;
    bool oneShot = false;
    bool guarded = false;
    uint64_t serial = 0;  // copies share it: how a spent one-shot entry is found again

private:
    static uint64_t NextSerial();
};

void ReadField(const nlohmann::json& j, EventDelegate& out, LoadContext& ctx);
void CopyField(EventDelegate& dst, const EventDelegate& src, const CopyMap& map);

} // namespace engine

#define WIGDROP_UI_METHOD(Type, Method) \
    [[maybe_unused]] static const bool wigdrop_ui_method_##Type##_##Method = ::engine::EventDelegate::Register<Type>(#Method, &Type::Method)
