#pragma once
// Grows a background by how far the screen's shape departs from 640 × 1136 either way.
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class BackGroundScaling : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<BackGroundScaling>&) {}
    void Awake() override;
};
