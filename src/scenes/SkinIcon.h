#pragma once
// One icon of the skin panel. Icons for skins the game does not have (SkinId above the last
// skin) show the lock and take no press.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class UISprite;
template <class C>
class FieldList;
} // namespace engine

class SkinIcon : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SkinIcon>& f);
    void Awake() override;

    /// Raises OnSkinIconPressed with this icon.
    void OnPressed();
    void SetSelected(bool selected);

    int SkinId = 0;
    engine::Ref<engine::UISprite> SkinSprite;
    engine::Ref<engine::GameObject> SelectionSprite;
    engine::Ref<engine::GameObject> LockSprite;
    /// Empty until the panel subscribes.
    engine::Event<SkinIcon*> OnSkinIconPressed;
};
