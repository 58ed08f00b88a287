/*
 * After the base's adjustment, replaces the object's scale with a uniform one worked out from the
 * screen's height ÷ width.
 */
#include "src/ui/BackSprite.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

WIGDROP_COMPONENT(BackSprite);

void BackSprite::DeclareFields(engine::FieldList<BackSprite>& f) { f.Add<bool>("_needToSetIpad", &UIAdjuster::_needToSetIpad); }

void BackSprite::AdjustUI() {
    UIAdjuster::AdjustUI();
    const float q = static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
    const float d = q / (1334.0f / 750.0f);
    float s = EXTRA_PADDING;
    // At 1125 × 2436, q is 2.165 and d 1.217, giving 1.242. At 3:4, d is 0.75 and the inverse
    // gives 1.308.
    if (q > 1.9f) s = d * EXTRA_PADDING;
    else if (q < 1.4f) s = 1.0f / (d * EXTRA_PADDING);
    transform().SetLocalScale({s, s, s});
}
