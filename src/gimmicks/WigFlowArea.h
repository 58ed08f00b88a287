#pragma once
// An area (a sensor, usually with an area effector that carries wigs along) that remembers every
// wig entering it; when its life runs out it stops those wigs dead and disappears.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class WigFlowArea : public engine::Component {
public:
    float LifeSpan() const { return _lifeSpan; }
    const std::vector<engine::Ref<engine::GameObject>>& Wigs() const { return _wigList; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void DeclareFields(engine::FieldList<WigFlowArea>& f);

private:
    float _lifeSpan = 0.0f;
    float _variant = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _wigList;
};
