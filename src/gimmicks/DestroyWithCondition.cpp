/*
 * A manual call or a matching sensor contact only arms a flag; Update then runs the delay down and
 * destroys the object when it reaches zero. The delay is drawn once in Start and nothing clears
 * the flag, so the first trigger decides and later ones do not restart the wait.
 */
#include "src/gimmicks/DestroyWithCondition.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventDelegate.h"

WIGDROP_COMPONENT(DestroyWithCondition);

void DestroyWithCondition::DeclareFields(engine::FieldList<DestroyWithCondition>& f) {
    f.AddEnum("Condition", &DestroyWithCondition::Condition, {{"Manual", 0}, {"SensorEnter", 1}, {"SensorExit", 2}})
        .Add("TriggerLayer", &DestroyWithCondition::TriggerLayer)
        .Add("DelayAfterTrigger", &DestroyWithCondition::DelayAfterTrigger)
        .Add("DelayVariant", &DestroyWithCondition::DelayVariant);
}

void DestroyWithCondition::Start() {
    // With a delay of 0.2 and a variant of 0.5 the draw spans -0.3 to 0.7; negative results become
    // 0, which means removal on the first Update after the trigger.
    _lifeTime = std::max(0.0f, DelayAfterTrigger + engine::Random::Range(-DelayVariant, DelayVariant));
}

// Takes effect whatever Condition is set to.
void DestroyWithCondition::ManualTrigger() { _willBeDestroyed = true; }

bool DestroyWithCondition::Counts(const engine::Collider2D* other) const {
    if (_willBeDestroyed || !other || !other->gameObject()) return false;
    const int layer = other->gameObject()->Layer();
    // A mask of 5 (binary 101) accepts layers 0 and 2. Masking the layer with 31 keeps the shift
    // inside the 32 bits.
    return ((static_cast<uint32_t>(TriggerLayer) >> (layer & 31)) & 1u) != 0;
}

void DestroyWithCondition::OnTriggerEnter2D(engine::Collider2D* other) {
    if (Condition == TriggerCondition::SensorEnter && Counts(other)) _willBeDestroyed = true;
}

void DestroyWithCondition::OnTriggerExit2D(engine::Collider2D* other) {
    if (Condition == TriggerCondition::SensorExit && Counts(other)) _willBeDestroyed = true;
}

void DestroyWithCondition::Update() {
    if (!_willBeDestroyed || _destroying) return;
    _lifeTime -= engine::Time::DeltaTime();
    if (_lifeTime <= 0.0f) {
        // Keeps a further Update from asking for the removal again.
        _destroying = true;
        engine::Runtime::Current().Destroy(gameObject());
    }
}

WIGDROP_UI_METHOD(DestroyWithCondition, ManualTrigger);
