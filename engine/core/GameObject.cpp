/*
 * Keeps an object's effective active state, scene and components in step with the transform tree.
 * An object is active when it is placed, its own flag is set and its parent is active or, for a
 * root, its scene is loaded. Changes to the flag or the parent go through
 * RefreshActiveInHierarchy, which marks the affected tree before the runtime activates or
 * deactivates components.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { _name = std::move(name); }

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of '" + _name + "' is outside 0-31");
        return;
    }
    _layer = layer;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before registration and activation, so hooks can reach their object. On an
    // object not yet placed the component is only stored.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (_placed) {
        Runtime& rt = Runtime::Current();
        rt.RegisterComponent(raw);
        if (_activeInHierarchy) rt.ActivateComponents(this);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent only the flag changes: the effective state stays false and no hooks
    // run.
    RefreshActiveInHierarchy();
}

void GameObject::MarkActiveTree(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = _placed && _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;  // then no descendant changes either
    _activeInHierarchy = now;
    Runtime::WorldChanged();
    changed.push_back(this);
    for (Transform* child : _transform.Children()) child->gameObject()->MarkActiveTree(now, changed);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : (_scene && _scene->IsLoaded());
    // The whole tree is marked first, so a creation hook already sees its descendants active.
    std::vector<GameObject*> changed;
    MarkActiveTree(parentActive, changed);
    if (changed.empty()) return;
    Runtime& runtime = Runtime::Current();
    // This object is first in the list and each entry flipped the same way, so its state gives the
    // direction for the whole list.
    if (_activeInHierarchy) {
        for (GameObject* o : changed) runtime.ActivateComponents(o);
    } else {
        // Children before parents on deactivation.
        for (auto it = changed.rbegin(); it != changed.rend(); ++it) runtime.DeactivateComponents(*it);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    Runtime::WorldChanged();
    for (Transform* child : _transform.Children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::OnHierarchyChanged(bool wasRoot) {
    if (!_placed) return;
    Transform* parent = _transform.Parent();
    if (wasRoot && parent) {
        if (_scene) {
            // This has to be the old scene's list, so it is edited before SetSceneRecursive
            // overwrites _scene.
            auto& roots = _scene->_roots;
            roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
        }
        SetSceneRecursive(parent->gameObject()->_scene);
    } else if (!wasRoot && !parent) {
        if (_scene) _scene->_roots.push_back(this);
    } else if (parent) {
        SetSceneRecursive(parent->gameObject()->_scene);
    }
    // Comes after the scene update, since a root's active state depends on its scene.
    RefreshActiveInHierarchy();
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Indexed, with the size read afresh each time, because a hook may add components and
        // reallocate the vector.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c && c->_awoken) CallHook(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
        }
        for (Transform* child : o->_transform.Children()) stack.push_back(child->gameObject());
    }
}

} // namespace engine
