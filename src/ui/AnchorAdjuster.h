#pragma once
// Sets the pixel offset of the UI anchor on its object to the authored one of the screen's class.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/ui/AdjusterBase.h"

namespace engine {
template <class C>
class FieldList;
class UIAnchor;
} // namespace engine

class AnchorAdjuster : public AdjusterBase {
public:
    static void DeclareFields(engine::FieldList<AnchorAdjuster>& f);

    engine::Vector2 IP_XR_PixelOffset;
    engine::Vector2 IP_SE_PixelOffset;
    engine::Vector2 IPad_PixelOffset;

    void Awake() override;

protected:
    void Execute() override;

private:
    engine::Ref<engine::UIAnchor> _anchor;
};
