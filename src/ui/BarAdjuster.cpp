/*
 * Measures the left bar's sprite, cancels this object's horizontal scale on both bars and sets
 * them at mirrored x positions. This object's x scale must not be zero, because the bar scale and
 * the offset are both divided by it.
 */
#include "src/ui/BarAdjuster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/core/DebugLog.h"

WIGDROP_COMPONENT(BarAdjuster);

void BarAdjuster::DeclareFields(engine::FieldList<BarAdjuster>& f) {
    f.Add("_leftBar", &BarAdjuster::_leftBar).Add("_rightBar", &BarAdjuster::_rightBar);
}

void BarAdjuster::Adjust() {
    engine::GameObject* left = _leftBar.Get();
    engine::GameObject* right = _rightBar.Get();
    auto* sprite = left ? left->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The scene must give both bars; without them there is nothing to place.
    if (!right || !sprite) {
        DebugLog::LogWarning("BarAdjuster: the side bars are not set");
        return;
    }
    // Unit scale is restored before the bounds are read, so the bar's own earlier scale cannot
    // alter the measured width.
    left->transform().SetLocalScale({1, 1, 1});
    const float w = sprite->GetBounds().size.x;
    const float s = transform().LocalScale().x;
    for (engine::GameObject* bar : {left, right}) {
        engine::Vector3 scale = bar->transform().LocalScale();
        scale.x = 1.0f / s;
        bar->transform().SetLocalScale(scale);
    }
    // With w = 1 and s = 2, a is -0.25 + 1.51 = 1.26: the left bar goes to -1.26 and the right one
    // to 1.26, each keeping its y and z.
    const float a = w * -0.5f / s + 1.51f;
    engine::Vector3 lp = left->transform().LocalPosition(), rp = right->transform().LocalPosition();
    lp.x = -a;
    rp.x = a;
    left->transform().SetLocalPosition(lp);
    right->transform().SetLocalPosition(rp);
}
