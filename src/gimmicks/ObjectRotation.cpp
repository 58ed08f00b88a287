/*
 * Turns a target by a stored angular speed and lets touches rewrite that speed. Update applies the
 * speed each frame; a press reported by the catcher is tested against the target's drawn area, and
 * if it hits, the spin stops and the rest of that touch is claimed so its drags come to OnDrag.
 * The press has to come before the drags, as it clears x and z while a drag writes y alone.
 */
#include "src/gimmicks/ObjectRotation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/ui/UICamera.h"
#include "src/ui/FallThroughCatcher.h"

WIGDROP_COMPONENT(ObjectRotation);

void ObjectRotation::DeclareFields(engine::FieldList<ObjectRotation>& f) { f.Add("_target", &ObjectRotation::_target); }

ObjectRotation::ObjectRotation() : _rotationSpeed(AUTO_ROTAION_SPEED) {}

void ObjectRotation::Init() { _rotationSpeed = AUTO_ROTAION_SPEED; }

// Fallback for when the scene names no target. An override must leave _target set, since Update
// uses it straight afterwards.
void ObjectRotation::GetTarget() { _target = gameObject(); }

bool ObjectRotation::isEnabledTouch() { return true; }

void ObjectRotation::OnPress(bool isDown) {
    if (isEnabledTouch() && isDown) _rotationSpeed = {0.0f, 0.0f, 0.0f};
}

void ObjectRotation::OnDrag(engine::Vector2 deltaVec2) {
    // Each drag step replaces the spin instead of adding to it: 5 pixels to the right give -150
    // degrees per second, and a step with no sideways movement gives none.
    if (isEnabledTouch()) _rotationSpeed.y = -ROTATION_SPEED_RATE * deltaVec2.x;
}

void ObjectRotation::Start() {
    FallThroughCatcher* catcher = FallThroughCatcher::Instance();
    if (!catcher) return;
    _catcher = catcher;
    engine::Ref<ObjectRotation> self(this);
    _pressHandler = catcher->onPressStart.Add([self] {
        if (ObjectRotation* r = self.Get()) r->OnPressStart();
    });
}

// Every touch that no widget takes comes here, the head's too: heard all alike, moving the head
// would spin the object as well. A touch is the object's only when it begins on it.
void ObjectRotation::OnPressStart() {
    FallThroughCatcher* catcher = _catcher.Get();
    if (!catcher || !isEnabledTouch() || !IsOnObject(engine::UICamera::LastTouchPosition())) return;
    OnPress(true);
    engine::Ref<ObjectRotation> self(this);
    catcher->TakeTouch([self](engine::Vector2 delta) {
        if (ObjectRotation* r = self.Get()) r->OnDrag(delta);
    });
}

bool ObjectRotation::IsOnObject(engine::Vector2 screenPoint) {
    if (!_target) GetTarget();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !_target) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // The whole area the object covers as drawn, gaps included: a ring of balls turns from a
    // touch between its balls too.
    constexpr float NONE = std::numeric_limits<float>::infinity();
    // The box starts inside out, so a target with no enabled renderable contains no point and the
    // test below fails.
    float left = NONE, bottom = NONE, right = -NONE, top = -NONE;
    for (const engine::Renderable* r : _target->GetComponentsInChildren<engine::Renderable>()) {
        if (!r->Enabled()) continue;
        const engine::Bounds b = r->GetBounds();
        left = std::min(left, b.Min().x);
        bottom = std::min(bottom, b.Min().y);
        right = std::max(right, b.Max().x);
        top = std::max(top, b.Max().y);
    }
    return world.x >= left && world.x <= right && world.y >= bottom && world.y <= top;
}

void ObjectRotation::Update() {
    if (!_target) GetTarget();
    engine::Transform& t = _target->transform();
    // Multiplying on the right turns the object about its own, already rotated axes; scaling by
    // the frame time keeps the speed independent of the frame rate.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(_rotationSpeed * engine::Time::DeltaTime()));
}

void ObjectRotation::OnDestroy() {
    if (FallThroughCatcher* catcher = _catcher.Get()) catcher->onPressStart.Remove(_pressHandler);
}

void ObjectRotation::DumpState(nlohmann::json& out) const {
    out["rotationSpeed"] = {_rotationSpeed.x, _rotationSpeed.y, _rotationSpeed.z};
}
