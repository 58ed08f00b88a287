/*
 * Awake draws the lifetime and Update counts it down to a single destroy request.
 */
#include "src/gimmicks/DelayDestroy.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

WIGDROP_COMPONENT(DelayDestroy);

void DelayDestroy::DeclareFields(engine::FieldList<DelayDestroy>& f) {
    f.Add("_lifeTimeMin", &DelayDestroy::_lifeTimeMin).Add("_lifeTimeMax", &DelayDestroy::_lifeTimeMax);
}

void DelayDestroy::Awake() { _lifeTime = engine::Random::Range(_lifeTimeMin, _lifeTimeMax); }

void DelayDestroy::Update() {
    if (_destroying) return;
    _lifeTime -= engine::Time::DeltaTime();
    if (_lifeTime <= 0.0f) {
        // Latched before the request, so an Update that still runs before the object is gone does
        // not ask again.
        _destroying = true;
        engine::Runtime::Current().Destroy(gameObject());
    }
}
