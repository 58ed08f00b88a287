/*
 * Turns an object either by blending Euler angles or by interpolating quaternions. Begin starts
 * from the current local angles, and each update writes a new local rotation.
 */
#include "engine/ui/TweenRotation.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"

namespace engine {

WIGDROP_COMPONENT(TweenRotation);

void TweenRotation::DeclareFields(FieldList<TweenRotation>& f) {
    DeclareTweenerFields(f);
    f.Add("from", &TweenRotation::from).Add("to", &TweenRotation::to).Add("quaternionLerp", &TweenRotation::quaternionLerp);
}

namespace {
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative selects the shorter arc.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations would divide by a sine close to zero below, so they are blended
    // linearly and normalised.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
    }
    const float theta = std::acos(dot);
    const float s = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees, and at t 0.5 both weights are about
    // 0.541.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
} // namespace

void TweenRotation::OnUpdate(float factor, bool) {
    if (quaternionLerp) {
        SetValue(Slerp(Quaternion::Euler(from), Quaternion::Euler(to), factor));
    } else {
        // Going from 350 to 10 passes through 180 here, while the quaternion branch turns only 20
        // degrees.
        SetValue(Quaternion::Euler(from * (1.0f - factor) + to * factor));
    }
}

TweenRotation* TweenRotation::Begin(GameObject* object, float duration, Vector3 eulerDegrees) {
    TweenRotation* t = UITweener::Begin<TweenRotation>(object, duration);
    if (!t) return nullptr;
    t->from = t->transform().LocalEulerAngles();
    t->to = eulerDegrees;
    t->FinishBegin();
    return t;
}

} // namespace engine
