/*
 * Drives the opacity of a particle emitter from a countdown and lets the emitter run dry when the
 * game ends. Awake makes the puffs clear and loads the countdown, Update runs it down frame by
 * frame, and the end event subscribed to in Start switches looping off. The subscription is
 * dropped at game end or on destruction, whichever comes first.
 */
#include "src/gimmicks/HeadSteam.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ParticleEmitter.h"
#include "src/core/DebugLog.h"
#include "src/game/GameManager.h"

WIGDROP_COMPONENT(HeadSteam);

void HeadSteam::DeclareFields(engine::FieldList<HeadSteam>& f) {
    f.Add("MaxAlpha", &HeadSteam::MaxAlpha).Add("_fadeInTime", &HeadSteam::_fadeInTime);
}

void HeadSteam::Awake() {
    _particleSystem = gameObject()->GetComponent<engine::ParticleEmitter>();
    if (engine::ParticleEmitter* ps = _particleSystem.Get()) {
        ps->SetStartColor({1.0f, 1.0f, 1.0f, 0.0f});
    } else {
        DebugLog::LogWarning("HeadSteam: no particle emitter on its object");
    }
    _fadeInLimit = _fadeInTime;
    // Without a fade-in the steam shows at full strength at once rather than never.
    if (_fadeInTime <= 0.0f && _particleSystem) _particleSystem->SetStartColor({1.0f, 1.0f, 1.0f, MaxAlpha});
}

void HeadSteam::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Ref<HeadSteam> self(this);
    _endSubscription = gm->OnGameEnd.Add([self](bool cleared) {
        if (HeadSteam* steam = self.Get()) steam->OnGameEnd(cleared);
    });
}

void HeadSteam::Update() {
    engine::ParticleEmitter* ps = _particleSystem.Get();
    // A spent countdown ends the work here, which also keeps a zero _fadeInTime from reaching the
    // division below.
    if (!ps || _fadeInLimit <= 0.0f) return;
    _fadeInLimit = std::max(0.0f, _fadeInLimit - engine::Time::DeltaTime());
    // With a _fadeInTime of 2 and 1.5 left, shown is 0.25; the clamp above makes it end at exactly
    // 1.
    const float shown = 1.0f - _fadeInLimit / _fadeInTime;
    ps->SetStartColor({1.0f, 1.0f, 1.0f, MaxAlpha * shown});
}

void HeadSteam::OnGameEnd(bool) {
    if (engine::ParticleEmitter* ps = _particleSystem.Get()) ps->SetLooping(false);
    Unsubscribe();
}

void HeadSteam::OnDestroy() { Unsubscribe(); }

void HeadSteam::Unsubscribe() { _endSubscription.Reset(); }
