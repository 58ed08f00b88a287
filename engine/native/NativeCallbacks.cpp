/*
 * Carries callbacks from any thread to component methods on the main loop. Send puts a message in
 * a queue guarded by a mutex; the delivery point, a subsystem of the runtime, calls Deliver in the
 * input step, which takes the whole queue and looks up each message's object by name and its
 * handlers by component type. The handler table has no lock, so registration must not overlap with
 * delivery on another thread.
 */
#include "engine/native/NativeCallbacks.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct Message {
    std::string object;
    std::string method;
    std::string arg;
};

// A static inside the function is built on first use, so static initialisers in other source files
// can register before this file's own globals are set up.
std::map<std::type_index, std::map<std::string, NativeCallbacks::Handler>>& Callables() {
    static std::map<std::type_index, std::map<std::string, NativeCallbacks::Handler>> callables;
    return callables;
}

std::mutex g_queueMutex;
std::deque<Message> g_queue;
bool g_delivering = false;

// The returned pointer survives later registrations of other methods, because std::map does not
// move its nodes.
const NativeCallbacks::Handler* FindHandler(std::type_index type, const std::string& method) {
    auto& callables = Callables();
    auto t = callables.find(type);
    if (t == callables.end()) return nullptr;
    auto m = t->second.find(method);
    return m == t->second.end() ? nullptr : &m->second;
}

void DeliverOne(const Message& message) {
    nlohmann::json fields{{"object", message.object}, {"method", message.method}, {"arg", message.arg}};
    GameObject* target = Runtime::Exists() ? Runtime::Current().FindGameObject(message.object) : nullptr;
    // Receivers are gathered before any handler runs, so a handler that adds or removes components
    // cannot upset the loop over the object's list.
    std::vector<std::pair<Ref<Component>, const NativeCallbacks::Handler*>> receivers;
    if (target) {
        for (const auto& c : target->Components()) {
            if (!c || c->IsMarkedForDestroy()) continue;
            Component& component = *c;
            // typeid of a reference gives the object's real type, so a method registered for a
            // base class is not found on a derived component.
            if (const auto* h = FindHandler(std::type_index(typeid(component)), message.method)) receivers.emplace_back(c.get(), h);
        }
    }
    // Settled before the handlers run: it stays true even if a receiver is gone by its turn.
    fields["delivered"] = !receivers.empty();
    EventLog::Emit("native_callback", fields);
    if (!target) {
        Log::Warning("native callback " + message.method + " for '" + message.object +
                     "' dropped: no active object has that name");
        return;
    }
    if (receivers.empty()) {
        Log::Warning("native callback " + message.method + " for '" + message.object +
                     "' dropped: no component there made that method callable");
        return;
    }
    for (const auto& receiver : receivers) {
        Component* c = receiver.first.Get();
        if (!c) continue;  // removed by an earlier receiver of the same callback
        // Clang 14 cannot capture a structured binding, so the handler is named plainly.
        const NativeCallbacks::Handler* handler = receiver.second;
        CallHook(c, "native callback", [&] { (*handler)(*c, message.arg); });
    }
}

class DeliveryPoint final : public Subsystem {
public:
    void ProcessInput() override { NativeCallbacks::Deliver(); }
};

DeliveryPoint& ThePoint() {
    static DeliveryPoint point;
    return point;
}
} // namespace

void NativeCallbacks::RegisterCallable(std::type_index type, const std::string& method, Handler handler) {
    Callables()[type][method] = std::move(handler);
}

bool NativeCallbacks::IsCallable(std::type_index type, const std::string& method) {
    return FindHandler(type, method) != nullptr;
}

void NativeCallbacks::Send(const std::string& objectName, const std::string& method, const std::string& arg) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back({objectName, method, arg});
}

void NativeCallbacks::Deliver() {
    if (g_delivering) return;
    std::deque<Message> batch;
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        // Swapping keeps the lock short and frees it before handlers run; a handler calling Send
        // would otherwise block on the mutex its own thread holds. Clear no longer reaches
        // messages taken here.
        batch.swap(g_queue);
    }
    g_delivering = true;
    for (const auto& message : batch) DeliverOne(message);
    g_delivering = false;
}

size_t NativeCallbacks::PendingCount() {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return g_queue.size();
}

void NativeCallbacks::Clear() {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.clear();
}

void NativeCallbacks::AttachTo(Runtime& runtime) {
    // Removing first keeps a second attach from adding the same point twice, which would call
    // Deliver twice a frame.
    runtime.RemoveSubsystem(&ThePoint());
    runtime.AddSubsystem(&ThePoint());
}

void NativeCallbacks::DetachFrom(Runtime& runtime) { runtime.RemoveSubsystem(&ThePoint()); }

} // namespace engine
