/*
 * Runs UI handlers of two kinds: a stored callback, or a method name looked up for a target
 * component. RegisterMethod fills two parallel tables for the second kind, one that calls the
 * method and one that only tells whether a component has it. Loading checks a binding against the
 * second table once its target is resolved, and running it goes through the first. Lists of
 * handlers run from a copy, and spent one-shot entries are taken out of the real list afterwards.
 */
#include "engine/ui/EventDelegate.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations made by static initialisers in
// other source files find it ready. Several types may register the same name, hence a multimap.
std::multimap<std::string, std::function<bool(Component*)>>& Methods() {
    static std::multimap<std::string, std::function<bool(Component*)>> methods;
    return methods;
}

std::multimap<std::string, std::function<bool(const Component*)>>& Probes() {
    static std::multimap<std::string, std::function<bool(const Component*)>> probes;
    return probes;
}
} // namespace

uint64_t EventDelegate::NextSerial() {
    static uint64_t next = 1;
    return next++;
}

void EventDelegate::RegisterMethod(const std::string& name, std::function<bool(Component*)> call,
                                   std::function<bool(const Component*)> accepts) {
    Methods().emplace(name, std::move(call));
    Probes().emplace(name, std::move(accepts));
}

bool EventDelegate::HasMethod(const Component* component, const std::string& name) {
    if (!component) return false;
    auto [lo, hi] = Probes().equal_range(name);
    for (auto it = lo; it != hi; ++it) {
        if (it->second(component)) return true;
    }
    return false;
}

bool EventDelegate::IsValid() const {
    if (callback) return !guarded || (target && !target->IsMarkedForDestroy());
    return target && HasMethod(target.Get(), method);
}

bool EventDelegate::Execute() const {
    if (callback) {
        // Only a guarded callback depends on its target; an unguarded one runs whatever the target
        // is.
        if (guarded && (!target || target->IsMarkedForDestroy())) return false;
        callback();
        return true;
    }
    Component* c = target.Get();
    if (!c || c->IsMarkedForDestroy()) return false;
    // Each entry under the name tries its own cast, and the first that fits runs the method and
    // ends the search, so one call runs at most one method.
    auto [lo, hi] = Methods().equal_range(method);
    for (auto it = lo; it != hi; ++it) {
        if (it->second(c)) return true;
    }
    return false;
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
    // Work on a copy: a handler may change the list (SetOnFinished from a finish handler).
    const std::vector<EventDelegate> snapshot = list;
    std::vector<size_t> spent;
    for (size_t i = 0; i < snapshot.size(); ++i) {
        // One failing handler is reported and does not keep the later ones from running.
        try {
            snapshot[i].Execute();
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in a UI handler: ") + e.what());
        } catch (...) {
            Log::Error("exception in a UI handler");
        }
        // Reached after a caught exception too, so a one-shot entry is spent even if it threw or
        // had no live target.
        if (snapshot[i].oneShot) spent.push_back(i);
    }
    if (spent.empty()) return;
    // Handlers may have shifted the positions in the list, so spent entries are matched by serial.
    // With entries 5 (one-shot) and 6, where 6 adds a one-shot 7, only 5 is removed.
    std::erase_if(list, [&](const EventDelegate& d) {
        if (!d.oneShot) return false;
        for (size_t i : spent) {
            if (snapshot[i].serial == d.serial) return true;
        }
        return false;
    });
}

void EventDelegate::Set(std::vector<EventDelegate>& list, EventDelegate d) {
    list.clear();
    list.push_back(std::move(d));
}

void EventDelegate::Add(std::vector<EventDelegate>& list, EventDelegate d) { list.push_back(std::move(d)); }

void ReadField(const nlohmann::json& j, EventDelegate& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
        ctx.Fail("expected {\"target\": \"<id>\", \"method\": \"<name>\"}");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "method" && it.key() != "oneShot") ctx.Fail("unknown key \"" + it.key() + "\" in a handler");
    }
    out = EventDelegate{};
    out.method = j["method"].get<std::string>();
    if (j.contains("oneShot")) ReadField(j["oneShot"], out.oneShot, ctx);
    std::string id = ReadRefId(j["target"], ctx);
    if (id.empty()) ctx.Fail("a handler needs a target");
    // The lambda holds out and ctx by reference, so both must stay where they are until the
    // deferred lookup runs; a vector holding the handler must not reallocate before then.
    ctx.Defer(std::move(id), [&out, &ctx](GameObject* object, Component* component) {
        Component* found = nullptr;
        if (component) {
            if (EventDelegate::HasMethod(component, out.method)) found = component;
        } else if (object) {
            // When the id names an object, the first of its components that accepts the method is
            // bound, so component order decides between two candidates.
            for (const auto& c : object->Components()) {
                if (EventDelegate::HasMethod(c.get(), out.method)) {
                    found = c.get();
                    break;
                }
            }
        }
        if (!found) ctx.Fail("the target has no callable method \"" + out.method + "\"");
        out.target = found;
    });
}

void CopyField(EventDelegate& dst, const EventDelegate& src, const CopyMap& map) {
    // The whole assignment comes first because it also overwrites target, which is then remapped.
    // The serial is copied along with the rest.
    dst = src;
    dst.target = map.Remap(src.target);
}

} // namespace engine
