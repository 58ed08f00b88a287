/*
 * Start looks up the text mesh once; Update then works out the scale from its current font size
 * and writes it to the transform, so a change to either value shows at the next Update.
 */
#include "src/ui/FontScalable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

WIGDROP_COMPONENT(FontScalable);

namespace {
constexpr float REFERENCE_FONT_SIZE = 12.8f;
// A font size of 0 means the font's own size, 12.
constexpr float DEFAULT_FONT_FACTOR = 12.8f / 12.0f;
} // namespace

void FontScalable::DeclareFields(engine::FieldList<FontScalable>& f) { f.Add("fontScale", &FontScalable::fontScale); }

void FontScalable::Start() { tetxMesh = gameObject()->GetComponent<engine::TextMesh>(); }

// With a scale of 1, font size 64 gives 12.8 / 64 = 0.2, and 0 gives about 1.07 without dividing
// by zero.
float FontScalable::ScaleFor(float scale, int fontSize) {
    return fontSize == 0 ? scale * DEFAULT_FONT_FACTOR : scale * (REFERENCE_FONT_SIZE / static_cast<float>(fontSize));
}

void FontScalable::Update() {
    const engine::TextMesh* text = tetxMesh.Get();
    if (!text) return;
    const float s = ScaleFor(fontScale, text->FontSize());
    // Replaces any local scale set elsewhere, so resize through fontScale.
    transform().SetLocalScale({s, s, s});
}
