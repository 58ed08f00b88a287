#pragma once
// A building aid of the wig templates (it records a piece's neighbours while a wig is laid
// out); it removes its own object when the wig is created.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class WigFragmentFiller : public engine::Component {
public:
    void Awake() override;
    static void DeclareFields(engine::FieldList<WigFragmentFiller>& f);

private:
    engine::Ref<engine::GameObject> _previousFragment;
    engine::Ref<engine::GameObject> _nextFragment;
    engine::Ref<engine::GameObject> _pTransform;
    engine::Ref<engine::GameObject> _nTransform;
};
