#pragma once
// A sensor that shows (`_isEnabled`) or hides the sprite of whatever enters it.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
}

class SpriteEnableChanger : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<SpriteEnableChanger>& f);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool _isEnabled = false;
};
