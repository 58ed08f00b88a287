/*
 * Applies one action to an object or to its whole subtree through a single recursive walk. The
 * layer and tag setters pass a callback that writes to each visited object, while the two renderer
 * calls pass one that only counts. GetChildren reads the child list directly, without the walk.
 */
#include "src/core/SceneObjectExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderable.h"

namespace {
template <class F>
void Walk(engine::GameObject* object, bool withChildren, F&& visit) {
    if (!object) return;
    visit(object);
    // The flag matters only at the root: the recursion below passes true, so the walk covers
    // either the root alone or the full subtree.
    if (!withChildren) return;
    // A copy: a visit may re-parent.
    const auto children = object->transform().Children();
    for (engine::Transform* child : children) Walk(child->gameObject(), true, visit);
}

int CountRenderers(engine::GameObject* object, bool withChildren) {
    int n = 0;
    // An object adds 1 at most, however many renderables it carries, so the result is a number of
    // objects.
    Walk(object, withChildren, [&n](engine::GameObject* o) { n += o->GetComponent<engine::Renderable>() ? 1 : 0; });
    return n;
}
} // namespace

std::vector<engine::GameObject*> SceneObjectExtension::GetChildren(engine::GameObject* object) {
    std::vector<engine::GameObject*> out;
    if (!object) return out;
    for (engine::Transform* child : object->transform().Children()) out.push_back(child->gameObject());
    return out;
}

void SceneObjectExtension::SetLayer(engine::GameObject* object, int layerNo) {
    Walk(object, true, [layerNo](engine::GameObject* o) { o->SetLayer(layerNo); });
}

void SceneObjectExtension::SetTagToChildren(engine::GameObject* object, const std::string& tagName) {
    Walk(object, true, [&tagName](engine::GameObject* o) { o->SetTag(tagName); });
}

int SceneObjectExtension::SetMaterial(engine::GameObject* object, const std::string&, bool needSetChildrens) {
    return CountRenderers(object, needSetChildrens);
}

int SceneObjectExtension::SetUseLightProbes(engine::GameObject* object, bool, bool needSetChildrens) {
    return CountRenderers(object, needSetChildrens);
}
