#pragma once
// Keeps a pair of side bars at their own width under a scaled parent and places them against
// the sides, from the left bar's rendered width.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
template <class C>
class FieldList;
class GameObject;
} // namespace engine

class BarAdjuster : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<BarAdjuster>& f);

    engine::Ref<engine::GameObject> _leftBar;
    engine::Ref<engine::GameObject> _rightBar;

    void Awake() override { Adjust(); }
    void Adjust();
};
