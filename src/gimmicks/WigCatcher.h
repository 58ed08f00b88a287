#pragma once
// A hook that grabs a wig by its last piece and holds it, for good or for a set time.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class DistanceJoint2D;
}
class Wig;

class WigCatcher : public engine::Component {
public:
    bool IsHolding() const { return _distanceJoint2D.Get() != nullptr; }
    Wig* CaughtWig() const { return _wig.Get(); }
    float CatchingTime() const { return _cathcingTime; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void DeclareFields(engine::FieldList<WigCatcher>& f);

private:
    bool _isReRelase = false;
    float _cathcingTime = 0.0f;
    engine::Ref<engine::DistanceJoint2D> _distanceJoint2D;
    engine::Ref<Wig> _wig;
};
