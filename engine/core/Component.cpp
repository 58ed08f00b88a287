/*
 * Implements enabling, type identity, routine calls and hook failure reports for components.
 * SetEnabled pairs OnEnable with OnDisable through _enableDelivered, and routines are handed to
 * the current Runtime.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime::EnablingChanged();
    // The new state is already stored, but no hook is due while the component has not awoken or
    // its object is unplaced or inactive.
    if (!_gameObject || !_gameObject->_placed || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_enableDelivered) {
        // Set before the hook runs, so that an OnEnable which disables its own component still
        // gets the matching OnDisable.
        _enableDelivered = true;
        CallHook(this, "OnEnable", [this] { OnEnable(); });
    } else if (!enabled && _enableDelivered) {
        _enableDelivered = false;
        CallHook(this, "OnDisable", [this] { OnDisable(); });
    }
}

int Component::TypeSlot() const {
    if (_typeSlot < 0) {
        static std::unordered_map<std::type_index, int> slots;
        // A new type gets the number of types seen before it, so slots run 0, 1, 2 without gaps; a
        // known type keeps its slot.
        _typeSlot = slots.try_emplace(std::type_index(typeid(*this)), static_cast<int>(slots.size())).first->second;
    }
    return _typeSlot;
}

std::string Component::TypeName() const {
    if (const ComponentType* t = ComponentRegistry::Find(std::type_index(typeid(*this)))) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    // The demangled text comes from malloc; on failure it is null, which free accepts.
    std::free(demangled);
    return name;
}

RoutineId Component::StartRoutine(Routine routine) { return Runtime::Current().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { Runtime::Current().StopRoutine(id); }
void Component::StopAllRoutines() { Runtime::Current().StopAllRoutines(this); }

void ReportHookFailure(const Component* component, const char* hook, const char* what) {
    std::string objectName = component && component->gameObject() ? component->gameObject()->Name() : "?";
    std::string typeName = component ? component->TypeName() : "?";
    Log::Error("exception in " + objectName + " / " + typeName + " / " + hook + ": " + what);
}

} // namespace engine
