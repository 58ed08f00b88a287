#pragma once
// Scrolls a tall stack of background pictures (and whatever hangs under its object) vertically
// by touch. When created it fits the stack to the screen: the clipping panel of the scroll area
// grows by the part of the first picture that the screen cannot show, the pictures move up by
// it, the scroll range covers it, and a band along the top edge (half the height of the top
// picture) takes no drags.
#include <vector>

#include "engine/core/Object.h"
#include "src/ui/DragScrollView.h"

namespace engine {
class UISprite;
class UIPanel;
template <class C>
class FieldList;
} // namespace engine

class StageSelectScroll : public DragScrollView {
public:
    /// Extra scroll room on tablets whose model name contains "iPad".
    static constexpr float IPAD_DISPLACE = 150.0f;

    static void DeclareFields(engine::FieldList<StageSelectScroll>& f);
    void Awake() override;

    /// The background pictures; the first one gives the reference width and height.
    std::vector<engine::Ref<engine::UISprite>> BackSpriteList;
    engine::Ref<engine::UISprite> TopBackSprite;
    engine::Ref<engine::UIPanel> ScrollViewPanel;
};
