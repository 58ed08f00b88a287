#pragma once
// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
// Objects are made and removed only through the Runtime, which owns them.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    /// Layer 0–31; other values are refused with a message.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activation runs creation hooks the first time, enable/disable hooks every time; a routine
    /// of a component on a deactivated object stops.
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }

    /// Adds a component; on an object that is active in a loaded scene its creation hooks run
    /// at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        FrameHooks::Note<T>(*raw);
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already made component (the loader makes them by registered type name).
    Component* AddComponentInstance(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c && !c->IsMarkedForDestroy()) {
                if (auto* t = ComponentCast<T>(c.get())) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// Depth first, this object first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Runtime;
    friend class StagedTree;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform.Children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void AttachComponent(std::unique_ptr<Component> component);
    void OnHierarchyChanged(bool wasRoot);
    void RefreshActiveInHierarchy();
    void MarkActiveTree(bool parentActive, std::vector<GameObject*>& changed);
    void SetSceneRecursive(Scene* scene);

    Transform _transform{this};
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // false until the runtime places it in a loaded scene
    bool _placed = false;             // committed to the runtime (not a staging copy)
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
