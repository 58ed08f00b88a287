/*
 * Counts a span down and, each time it runs out, makes one eagle at its own position with a random
 * height offset. It then hands the eagle its role and times through Init. Which eagle is the true
 * one follows from a counter drawn in Awake, and the single grab limit drawn there goes to each
 * eagle.
 */
#include "src/gimmicks/EagleSpwan.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "src/core/DebugLog.h"
#include "src/core/ResourcesFilePath.h"
#include "src/core/TransformExtension.h"
#include "src/gimmicks/Eagle.h"

WIGDROP_COMPONENT(EagleSpwan);

void EagleSpwan::DeclareFields(engine::FieldList<EagleSpwan>& f) {
    // The span must be above zero, or an eagle would come on every Update.
    f.Add("_spwanSpan", &EagleSpwan::_spwanSpan)
        .Above(0, engine::FieldRule::MAX_SECONDS)
        .Add("_lifeTime", &EagleSpwan::_lifeTime)
        .Range(0, engine::FieldRule::MAX_SECONDS)
        .Add("_yRange", &EagleSpwan::_yRange)
        .Add("_trueCountMin", &EagleSpwan::_trueCountMin)
        .Add("_trueCountMax", &EagleSpwan::_trueCountMax)
        .Add("_grabLimitMin", &EagleSpwan::_grabLimitMin)
        .Add("_grabLimitMax", &EagleSpwan::_grabLimitMax)
        .Check("_trueCountMax", "must not be below _trueCountMin",
               [](const EagleSpwan& s) { return s._trueCountMax >= s._trueCountMin; });
}

void EagleSpwan::Awake() {
    _spwanLimit = _spwanSpan;
    _trueCount = engine::Random::Range(_trueCountMin, _trueCountMax);
    _grabLimit = engine::Random::Range(_grabLimitMin, _grabLimitMax);
}

void EagleSpwan::Update() {
    _spwanLimit -= engine::Time::DeltaTime();
    if (_spwanLimit > 0.0f) return;
    // The wait starts afresh at the full span, so a long frame brings one eagle and not several.
    _spwanLimit = _spwanSpan;
    Eagle* eagle = SpawnEagle();
    --_trueCount;
    // With a draw of 3 the counter reads 2, 1, 0, so the third eagle is the true one; after that
    // it goes negative and the rest are decoys. The draw must be at least 1 for a true eagle to
    // come.
    if (eagle) eagle->Init(_trueCount != 0, _lifeTime, _grabLimit);
}

Eagle* EagleSpwan::SpawnEagle() {
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* object = runtime.Instantiate(ResourcesFilePath::PREFAB_EAGLE, false);
    if (!object) return nullptr;
    object->transform().SetPosition(transform().Position());
    TransformExtension::addPositionY(object->transform(), engine::Random::Range(-_yRange, _yRange));
    // Switched on only once it is in place, and before the caller runs Init, since Eagle's Awake
    // needs the wig still under the eagle.
    object->SetActive(true);
    Eagle* eagle = object->GetComponent<Eagle>();
    if (!eagle) DebugLog::LogError("EagleSpwan: the eagle template carries no Eagle");
    return eagle;
}

void EagleSpwan::DumpState(nlohmann::json& out) const {
    out["trueCount"] = _trueCount;
    out["grabLimit"] = _grabLimit;
    out["spwanLimit"] = _spwanLimit;
}
