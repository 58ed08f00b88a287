#include "src/game/RidingCounter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "src/audio/WigVibration.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"

WIGDROP_COMPONENT(RidingCounter);

void RidingCounter::Awake() {
    _label = gameObject()->GetComponent<engine::UILabel>();
    if (_label) _label->SetEnabled(false);
    _tweenScale = gameObject()->GetComponent<engine::TweenScale>();
    if (_tweenScale) _tweenScale->SetEnabled(false);
    _vibration = gameObject()->GetComponent<WigVibration>();
}

void RidingCounter::RideWig() {
    if (_ridingLimit <= 0.0f) {
        _countFloat = COUNT_TIME;
        _countInt = 0;
        Display();
        if (WigVibration* v = _vibration.Get()) v->LongVibrate(RIDE_VIBRATION_TIME);
    }
    _ridingLimit = RIDING_LIMIT;
    _rideFrame = engine::Time::FrameCount();
}

void RidingCounter::RideWig(Wig* rider) {
    _rider = rider;
    RideWig();
}

void RidingCounter::FallWig() {
    // Every wig in play reports after every frame. One wig riding is enough: the falls of the
    // others in the same frame (a second wig still in the air) must not drain its count, and
    // several falling wigs drain the grace once a frame, not once each.
    const int64_t frame = engine::Time::FrameCount();
    if (_rideFrame == frame || _fallFrame == frame) return;
    _fallFrame = frame;
    _ridingLimit -= engine::Time::DeltaTime();
    if (_ridingLimit <= 0.0f && _label) _label->SetEnabled(false);
}

void RidingCounter::LateUpdate() {
    if (_ridingLimit <= 0.0f) return;
    _countFloat = std::max(0.0f, _countFloat - engine::Time::DeltaTime());
    // Only a count that ran out while the latest report was a ride clears; one that ran out in a
    // grace waits for the next ride.
    if (_countFloat == 0.0f && _ridingLimit == RIDING_LIMIT) {
        if (GameManager* gm = GameManager::Instance()) gm->GameEnd(true);
    }
    Display();
}

void RidingCounter::Display() {
    const int n = static_cast<int>(std::ceil(_countFloat));
    if (_label) _label->SetEnabled(true);
    if (n != _countInt && n > 0) {
        if (engine::UILabel* label = _label.Get()) label->SetText(std::to_string(n));
        if (engine::TweenScale* tween = _tweenScale.Get()) {
            transform().SetLocalScale(tween->from);
            tween->SetEnabled(true);
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
    _countInt = n;
}

void RidingCounter::DumpState(nlohmann::json& out) const {
    out["count"] = _countFloat;
    out["shown"] = _countInt;
    out["ridingLimit"] = _ridingLimit;
}
