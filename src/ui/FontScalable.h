#pragma once
// Keeps a 3D text at the same visual size whatever its font size: the object is scaled by
// fontScale × 12.8 / font size (font size 0 counts as 12), so raising the font size for
// sharpness does not make the text larger.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class C>
class FieldList;
class TextMesh;
} // namespace engine

class FontScalable : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<FontScalable>& f);

    float fontScale = 1.0f;
    engine::Ref<engine::TextMesh> tetxMesh;

    void Start() override;
    void Update() override;

    /// The scale for a font size.
    static float ScaleFor(float fontScale, int fontSize);
};
