#pragma once
// Walks over object trees: depth first, the object before its children, children in order. An
// absent object is nothing to do.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class SceneObjectExtension {
public:
    /// The direct children, active or not.
    static std::vector<engine::GameObject*> GetChildren(engine::GameObject* object);
    /// The layer (0-31) of the object and all its descendants.
    static void SetLayer(engine::GameObject* object, int layerNo);
    static void SetTagToChildren(engine::GameObject* object, const std::string& tagName);
    /// Our sprite renderers have no material and no light-probe switch: these visit the
    /// renderers they would change and change nothing; they return how many there were.
    static int SetMaterial(engine::GameObject* object, const std::string& setMaterial, bool needSetChildrens);
    static int SetUseLightProbes(engine::GameObject* object, bool useLightProbes, bool needSetChildrens);
};
