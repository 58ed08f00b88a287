/*
 * Evaluates a curve through timed keys and reads such curves from JSON. SetKeys keeps the keys in
 * order of time, which the search in Evaluate relies on. Between two keys the value follows a
 * cubic shaped by the first key's outgoing slope and the second key's incoming slope. ReadField
 * fills in missing slopes before handing the keys over.
 */
#include "engine/ui/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/content/ComponentRegistry.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time stay in the given order and can form a step.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

float AnimationCurve::Evaluate(float t) const {
    // A curve without keys returns its input; outside the keys the end values hold.
    if (_keys.empty()) return t;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // Finds the first key at or after t. The checks above leave t strictly between the first and
    // last key, so there is one.
    size_t i = 1;
    while (i < _keys.size() && _keys[i].time < t) ++i;
    const Keyframe& a = _keys[i - 1];
    const Keyframe& b = _keys[i];
    const float dt = b.time - a.time;
    // Keys at practically the same time would cause a division by almost zero.
    if (dt <= 1e-9f) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights. The slopes are per unit of time, so they are scaled by dt. With
    // EaseInOut(0, 0, 1, 1) at 0.25 only h01 counts, giving 0.15625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both slopes equal to that of the chord, the cubic becomes a straight line.
    const float slope = (t1 != t0) ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void ReadField(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of keys [time, value, inSlope, outSlope]");
    std::vector<Keyframe> keys;
    std::vector<bool> explicitSlopes;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) ctx.Fail("a key is [time, value] or [time, value, inSlope, outSlope]");
        for (const auto& n : k) {
            if (!n.is_number()) ctx.Fail("a key holds numbers");
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
        explicitSlopes.push_back(k.size() == 4);
    }
    // Equal times are allowed.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) ctx.Fail("keys go in order of time");
    }
    // Keys without slopes join their neighbours with straight lines.
    for (size_t i = 0; i < keys.size(); ++i) {
        // Slopes written in the data are kept, even beside keys without them.
        if (explicitSlopes[i]) continue;
        auto slope = [&](size_t a, size_t b) {
            const float dt = keys[b].time - keys[a].time;
            return dt > 1e-9f ? (keys[b].value - keys[a].value) / dt : 0.0f;
        };
        // For keys [0, 0], [1, 2], [3, 2] the middle one gets 2 coming in and 0 going out. The
        // outer sides of the end keys stay 0 and are not used.
        if (i > 0) keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    }
    out.SetKeys(std::move(keys));
}

} // namespace engine
