/*
 * Draws pseudo-random numbers from one generator state that lives in the run's Services, beside
 * the last seed, a queue of scripted values and the bounds of the latest ranged draw. Ranged draws
 * note their bounds, then take a queued value if there is one and otherwise step the generator, so
 * a scripted draw leaves the generator where it stood. Raw bits bypass both the queue and the
 * bounds.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <deque>

#include "engine/core/Services.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: fast, well tested, and the same on every platform
// (the standard library's distributions are not).
struct State final : Service {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
    uint64_t seed = 0;
    std::deque<double> script;
    double lastMin = 0.0;
    double lastMax = 0.0;
};

State& S() { return Services::Get<State>(); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
    uint64_t* s = S().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

bool Scripted(double& out) {
    auto& script = S().script;
    if (script.empty()) return false;
    out = script.front();
    script.pop_front();
    return true;
}
} // namespace

void Random::Seed(uint64_t seed) {
    State& st = S();
    st.seed = seed;
    uint64_t x = seed;
    // SplitMix moves x on at each call, so one seed yields four different words. Queued script
    // values survive a reseed and are still served first.
    for (uint64_t& word : st.s) word = SplitMix(x);
}

uint64_t Random::CurrentSeed() { return S().seed; }

Random::GeneratorState Random::GetState() {
    GeneratorState state;
    std::copy(std::begin(S().s), std::end(S().s), state.begin());
    return state;
}

void Random::SetState(const GeneratorState& state) { std::copy(state.begin(), state.end(), std::begin(S().s)); }

uint64_t Random::NextBits() { return Next(); }

int Random::Range(int min, int maxExclusive) {
    S().lastMin = min;
    S().lastMax = maxExclusive;
    // An empty range uses up neither a scripted value nor a generator step.
    if (maxExclusive <= min) return min;
    // Widened first, since a span such as INT_MAX - INT_MIN = 4294967295 does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    double scripted = 0.0;
    if (Scripted(scripted)) {
        // For Range(0, 5) a scripted 7 gives 4; the cast then drops fractions, so 2.9 gives 2.
        const double v = std::clamp(scripted, static_cast<double>(min), static_cast<double>(maxExclusive) - 1.0);
        return static_cast<int>(v);
    }
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span. If raw values ended at 15 and span were 6, it would be 12:
    // 0 to 11 hit each remainder twice, and 12 to 15 are drawn again.
    uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Range(float min, float maxInclusive) {
    S().lastMin = min;
    S().lastMax = maxInclusive;
    double scripted = 0.0;
    double u = 0.0;
    if (Scripted(scripted)) {
        u = std::clamp(scripted, 0.0, 1.0);
    } else {
        // 24 bits over 2^24 - 1 steps: both 0 and 1 can come out.
        u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1u);
    }
    // Returning the bound itself keeps rounding in the formula below from missing it.
    if (u >= 1.0) return maxInclusive;
    // Reversed bounds work too: Range(5, 1) with u = 0.25 gives 4.
    return static_cast<float>(min + (static_cast<double>(maxInclusive) - min) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Script(std::vector<double> values) {
    S().script.assign(values.begin(), values.end());
}

void Random::LastBounds(double& min, double& max) {
    min = S().lastMin;
    max = S().lastMax;
}

} // namespace engine
