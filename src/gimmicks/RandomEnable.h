#pragma once
// Present by chance: the object stays with a chance of `_enablePer` percent; its `_pair`, if
// set, takes the opposite state, so exactly one of the two is there.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
}

class RandomEnable : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<RandomEnable>& f);
    void Awake() override;

private:
    float _enablePer = 50.0f;
    engine::Ref<engine::GameObject> _pair;
};
