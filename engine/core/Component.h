#pragma once
// Behaviour attached to a scene object. The runtime calls the virtual hooks at fixed points of
// the frame (see Runtime.h for the order). A hook that throws is reported with its object,
// component and hook name, and the frame goes on.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Collider2D;
class Collision2D;
template <class C>
class FieldList;  // components declare their content fields with it (ComponentRegistry.h)

using RoutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Registered type name (or the C++ name for unregistered types).
    std::string TypeName() const;

    /// Starts a routine owned by this component: it runs at once up to its first wait and later
    /// only in later frames; it stops when this component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Hooks. Creation and Start run once; the others as their events happen.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnApplicationPause(bool paused) {}
    /// Immediate-mode drawing over the screen, after cameras and UI.
    virtual void OnOverlay() {}
    /// The object's parent changed (physics re-attaches colliders and bodies here).
    virtual void OnTransformParentChanged() {}

    /// Extra state for `--dump`; the default adds nothing.
    virtual void DumpState(nlohmann::json& out) const {}

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable sent and OnDisable not yet
};

/// Runs a hook, catching and reporting anything it throws.
void ReportHookFailure(const Component* component, const char* hook, const char* what);
template <class F>
void CallHook(Component* component, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportHookFailure(component, hook, e.what());
    } catch (...) {
        ReportHookFailure(component, hook, "unknown exception");
    }
}

} // namespace engine
