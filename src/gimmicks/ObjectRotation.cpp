#include "src/gimmicks/ObjectRotation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "src/ui/FallThroughCatcher.h"

WIGDROP_COMPONENT(ObjectRotation);

void ObjectRotation::DeclareFields(engine::FieldList<ObjectRotation>& f) { f.Add("_target", &ObjectRotation::_target); }

ObjectRotation::ObjectRotation() : _rotationSpeed(AUTO_ROTAION_SPEED) {}

void ObjectRotation::Init() { _rotationSpeed = AUTO_ROTAION_SPEED; }

void ObjectRotation::GetTarget() { _target = gameObject(); }

bool ObjectRotation::isEnabledTouch() { return true; }

void ObjectRotation::OnPress(bool isDown) {
    if (isEnabledTouch() && isDown) _rotationSpeed = {0.0f, 0.0f, 0.0f};
}

void ObjectRotation::OnDrag(engine::Vector2 deltaVec2) {
    if (isEnabledTouch()) _rotationSpeed.y = -ROTATION_SPEED_RATE * deltaVec2.x;
}

void ObjectRotation::Start() {
    // Only listens: the catcher hands the same touches to every subscriber, the head included.
    FallThroughCatcher* catcher = FallThroughCatcher::Instance();
    if (!catcher) return;
    _catcher = catcher;
    engine::Ref<ObjectRotation> self(this);
    _pressHandler = catcher->onPress.Add([self](bool isDown) {
        if (ObjectRotation* r = self.Get()) r->OnPress(isDown);
    });
    _dragHandler = catcher->onDrag.Add([self](engine::Vector2 delta) {
        if (ObjectRotation* r = self.Get()) r->OnDrag(delta);
    });
}

void ObjectRotation::Update() {
    if (!_target) GetTarget();
    engine::Transform& t = _target->transform();
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(_rotationSpeed * engine::Time::DeltaTime()));
}

void ObjectRotation::OnDestroy() {
    _pressHandler.Reset();
    _dragHandler.Reset();
}
