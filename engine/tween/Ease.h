#pragma once
// Easing shapes for tweens and sequences (the usual Penner set). EvaluateEase maps a time
// fraction 0-1 to a progress fraction; Back and Elastic overshoot outside 0-1.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float EvaluateEase(Ease ease, float t);

} // namespace engine
