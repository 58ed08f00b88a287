#pragma once
// The base of the immediate-mode test overlays: each overlay pass is scaled so that overlay
// coordinates are in a 640 × 1136 reference screen, and UpdateGUI draws in it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class TestUI : public engine::Component {
public:
    struct TextStyle {
        float fontSize = 0.0f;
        bool wordWrap = false;
        engine::Color color = engine::Color::White();
    };
    static constexpr engine::Vector2 SCREEN_SIZE{640.0f, 1136.0f};

    static void DeclareFields(engine::FieldList<TestUI>&) {}

    void Awake() override;
    void OnOverlay() override;
    virtual void UpdateGUI() {}

protected:
    TextStyle _labelStyle;
    TextStyle _buttonStyle;
};
