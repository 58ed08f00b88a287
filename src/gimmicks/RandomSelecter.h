#pragma once
// Picks one child at random: with `_isEnabled` only that child stays, otherwise only that one goes.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
}

class RandomSelecter : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<RandomSelecter>& f);
    void Awake() override;

private:
    bool _isEnabled = true;
};
