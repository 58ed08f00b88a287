#pragma once
// The count-down that clears a stage: 3 seconds while the wig rides the head, shown as 3, 2, 1
// with a pop each time the number changes. Losses of contact shorter than RIDING_LIMIT do not
// interrupt it; a longer one hides the count, and the next ride starts again from 3.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class UILabel;
class TweenScale;
} // namespace engine
class Wig;
class WigVibration;

class RidingCounter : public engine::Component {
public:
    static constexpr float RIDING_LIMIT = 0.1f;
    static constexpr float COUNT_TIME = 3.0f;
    static constexpr float RIDE_VIBRATION_TIME = 0.5f;

    void RideWig();
    /// A ride report that names the wig: the latest such wig is the one a clear was won with.
    void RideWig(Wig* rider);
    void FallWig();
    Wig* Rider() const { return _rider.Get(); }

    float CountFloat() const { return _countFloat; }
    int CountInt() const { return _countInt; }
    float RidingLimit() const { return _ridingLimit; }
    bool IsRiding() const { return _ridingLimit > 0.0f; }

    void Awake() override;
    void LateUpdate() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Display();

    float _countFloat = COUNT_TIME;
    int _countInt = 10;
    float _ridingLimit = 0.0f;
    int64_t _rideFrame = -1;  // frame of the latest ride report
    int64_t _fallFrame = -1;  // frame of the latest fall report that counted
    engine::Ref<engine::UILabel> _label;
    engine::Ref<engine::TweenScale> _tweenScale;
    engine::Ref<WigVibration> _vibration;
    engine::Ref<Wig> _rider;
};
