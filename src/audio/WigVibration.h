#pragma once
// Rate-limited taps, for feedback that would otherwise tap every frame. Several long vibrations
// running at once share one timer, so together they tap no more often than the interval.
#include <nlohmann/json_fwd.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class WigVibration : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<WigVibration>& f) { f.Add("_interval", &WigVibration::_interval); }

    void Update() override;

    /// A tap, unless the last one was less than the interval ago.
    void DoVibrate();
    /// Rate-limited taps on every frame for `duration` game seconds; stops with this object.
    void LongVibrate(float duration);

    float Interval() const { return _interval; }
    void SetInterval(float interval) { _interval = interval; }
    float Timer() const { return _timer; }

    void DumpState(nlohmann::json& out) const override;

private:
    engine::Routine LongVibrateRoutine(float duration);

    float _interval = 0.0f;
    float _timer = 0.0f;
};
