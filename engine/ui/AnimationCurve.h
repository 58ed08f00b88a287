#pragma once
// A curve through keys (time, value, in and out slopes), evaluated with cubic Hermite pieces
// and held flat outside its first and last key. An empty curve is the identity (linear).
// In scene files a curve is a list of keys [time, value] or [time, value, inSlope, outSlope].
#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine {

class LoadContext;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void SetKeys(std::vector<Keyframe> keys);
    bool Empty() const { return _keys.empty(); }

    static AnimationCurve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    /// Flat at both ends (smooth start and stop).
    static AnimationCurve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);

private:
    std::vector<Keyframe> _keys;
};

void ReadField(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx);

} // namespace engine
