#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: a name and its root objects in creation order. Scenes stay allocated for the
/// runtime's life (they are few), so a Scene* never dangles; IsLoaded tells whether it is live.
class Scene {
public:
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int Handle() const { return _handle; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }

private:
    friend class Runtime;
    friend class GameObject;
    std::string _name;
    int _handle = 0;
    bool _loaded = false;
    bool _unloadRequested = false;
    std::vector<GameObject*> _roots;
};

} // namespace engine
