#pragma once
// Keeps the two anchors `distance` apart (at most that far apart with `maxDistanceOnly`, like a
// rope). With `autoConfigureDistance` the distance is the one found when the joint is made.
// Unlike the hinge, the connected anchor is not auto-configured by default (it would put both
// anchors on one point): it is (0, 0), the connected body's origin, unless set.
#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D final : public Joint2D {
public:
    DistanceJoint2D() : Joint2D(false) {}
    static void DeclareFields(FieldList<DistanceJoint2D>& f);

    bool AutoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    float Distance() const { return _distance; }
    /// Turns automatic distance off. Negative values are taken as 0.
    void SetDistance(float distance);
    bool MaxDistanceOnly() const { return _maxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* CreateJoint(b2World& world, const Frame& frame) override;

private:
    bool _autoConfigureDistance = true;
    float _distance = 1.0f;
    bool _maxDistanceOnly = false;
};

} // namespace engine
