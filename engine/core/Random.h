#pragma once
// The one random source of the game. Seeded once per run (`--seed S`, else from the clock) so
// that the same seed and the same input replay the same game. Integer draws exclude their upper
// bound; float draws include both bounds.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    /// The seed given last (the clock's when none was given).
    static uint64_t CurrentSeed();
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, maxInclusive] (the bounds may come in either order).
    static float Range(float min, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float Value();
    /// 64 raw bits.
    static uint64_t NextBits();

    /// The generator's whole state, to play part of a run again from where it stood (a kept
    /// attempt starts mid-run); SetState leaves the seed as it was.
    using GeneratorState = std::array<uint64_t, 4>;
    static GeneratorState GetState();
    static void SetState(const GeneratorState& state);

    /// Tests: the next draws return these values in order (integers taken as is, floats as a
    /// fraction of the asked range in [0, 1]); each is clamped into the asked range.
    static void Script(std::vector<double> values);
    /// Tests: the bounds asked by the latest draw.
    static void LastBounds(double& min, double& max);
};

} // namespace engine
