#pragma once
// A body that turns at a constant speed (degrees per second), set again every frame so that
// nothing it strikes slows it down.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class RotatingBody : public engine::Component {
public:
    void Update() override;
    static void DeclareFields(engine::FieldList<RotatingBody>& f);

protected:
    float _angularVelocity = 0.0f;
};
