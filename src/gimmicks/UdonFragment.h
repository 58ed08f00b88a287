#pragma once
// One drawn segment of a noodle string, kept between the two joint tips it links.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class UdonFragment : public engine::Component {
public:
    void Update() override;
    static void DeclareFields(engine::FieldList<UdonFragment>& f);

private:
    engine::Ref<engine::GameObject> _previousTip;
    engine::Ref<engine::GameObject> _nextTip;
};
