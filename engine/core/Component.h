#pragma once
// Behaviour attached to a scene object. The runtime calls the virtual hooks at fixed points of
// the frame (see Runtime.h for the order). A hook that throws is reported with its object,
// component and hook name, and the frame goes on.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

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

    /// A small dense number of this component's own (most derived) type, the same for every
    /// component of that type; ComponentCast keeps what it learns about a type under it.
    int TypeSlot() const;

private:
    friend class Runtime;
    friend class GameObject;
    friend struct FrameHooks;
    GameObject* _gameObject = nullptr;
    mutable int _typeSlot = -1;   // found on first use: a constructor does not know its final type
    uint8_t _frameHooks = 0xff;   // FrameHooks bits of what the type overrides (all when not known)
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableDelivered = false;  // OnEnable sent and OnDisable not yet
};

/// Which per-frame hooks a component type overrides, so that the frame loops call only those:
/// a scene holds hundreds of components (hair pieces, colliders, sprites) that have none.
struct FrameHooks {
    static constexpr uint8_t UPDATE = 1;
    static constexpr uint8_t LATE_UPDATE = 2;
    static constexpr uint8_t FIXED_UPDATE = 4;
    static constexpr uint8_t ALL = UPDATE | LATE_UPDATE | FIXED_UPDATE;

    /// A hook counts as overridden unless `T` plainly inherits Component's empty one (an override
    /// that cannot be seen from here, a private one say, counts as overridden: it is called).
    template <class T>
    static constexpr uint8_t Of() {
        uint8_t hooks = ALL;
        if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
            hooks &= static_cast<uint8_t>(~UPDATE);
        if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
            hooks &= static_cast<uint8_t>(~LATE_UPDATE);
        if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
            hooks &= static_cast<uint8_t>(~FIXED_UPDATE);
        return hooks;
    }
    /// Called where a component's concrete type is known, before it joins the runtime.
    template <class T>
    static void Note(Component& component) { component._frameHooks = Of<T>(); }
    static uint8_t Get(const Component& component) { return component._frameHooks; }
};

/// `dynamic_cast<T*>(component)`, with the answer for the component's type kept after the first
/// time: the lookups of GetComponent and FindObjectOfType run every frame over every component,
/// and a failed dynamic_cast walks the class tree comparing type names. Main thread only.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        // Per most derived type: 0 not known yet, 1 is a T, 2 is not.
        static std::vector<uint8_t> known;
        const auto slot = static_cast<size_t>(component->TypeSlot());
        if (slot >= known.size()) known.resize(slot + 1, 0);
        if (known[slot] == 0) known[slot] = dynamic_cast<T*>(component) ? 1 : 2;
        if (known[slot] == 2) return nullptr;
        if constexpr (requires { static_cast<T*>(component); }) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);  // a cross-cast to an interface
        }
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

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
