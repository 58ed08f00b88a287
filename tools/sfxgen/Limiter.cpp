#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Dsp.h"
#include "Loudness.h"

namespace sfxgen {
namespace {
// How far ahead the gain starts to come down: long enough not to click, short enough that the
// dip before a drum hit is not heard as one.
constexpr long LOOKAHEAD = 64;
}  // namespace

Limiter::Limiter(std::vector<const std::vector<float>*> channels, bool loop)
    : _channels(std::move(channels)), _loop(loop), _peaks(TruePeaks(_channels, loop)) {}

std::vector<float> Limiter::Gain(double gain, double ceiling, double releaseSeconds) const {
    const auto n = static_cast<long>(_peaks.size());
    // The gain each frame may have at most, with a recovery of `releaseSeconds` after each dip.
    std::vector<double> allowed(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        const double peak = gain * _peaks[static_cast<size_t>(i)];
        allowed[static_cast<size_t>(i)] = peak > ceiling ? ceiling / peak : 1.0;
    }
    const double recover = std::exp(-1.0 / (releaseSeconds * RATE));
    double held = 1.0;
    for (int turn = 0; turn < (_loop ? 2 : 1); ++turn) {
        for (auto& a : allowed) {
            held = std::min(a, 1.0 - (1.0 - held) * recover);
            a = held;
        }
    }
    // Frames -L .. n+L-1: a loop wraps round, a one-shot has no limiting outside itself.
    const long first = -LOOKAHEAD, last = n + LOOKAHEAD;  // half-open
    std::vector<double> around(static_cast<size_t>(last - first), 1.0);
    for (long i = first; i < last; ++i) {
        if (i >= 0 && i < n) around[static_cast<size_t>(i - first)] = allowed[static_cast<size_t>(i)];
        else if (_loop) around[static_cast<size_t>(i - first)] = allowed[static_cast<size_t>(((i % n) + n) % n)];
    }
    // ahead[k] = the least allowed gain from k to k + L (a sliding minimum, kept in a deque).
    std::vector<double> ahead(around.size(), 1.0);
    std::deque<size_t> window;
    for (size_t k = around.size(); k-- > 0;) {
        while (!window.empty() && around[window.back()] >= around[k]) window.pop_back();
        window.push_back(k);
        while (window.front() > k + LOOKAHEAD) window.pop_front();
        ahead[k] = around[window.front()];
    }
    // Averaging the minimum over the L frames before keeps the gain under every peak's limit
    // while turning the steps into ramps.
    std::vector<float> out(static_cast<size_t>(n));
    double sum = 0.0;
    for (long k = -LOOKAHEAD; k < 0; ++k) sum += ahead[static_cast<size_t>(k - first)];
    for (long i = 0; i < n; ++i) {
        sum += ahead[static_cast<size_t>(i - first)];
        out[static_cast<size_t>(i)] = static_cast<float>(gain * sum / (LOOKAHEAD + 1));
        sum -= ahead[static_cast<size_t>(i - LOOKAHEAD - first)];
    }
    return out;
}

std::vector<std::vector<float>> Limiter::Apply(double gainDb, double ceilingDb, double releaseSeconds,
                                               bool exact) const {
    double aim = FromDb(ceilingDb - 0.05);
    std::vector<std::vector<float>> out;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::vector<float> gain = Gain(FromDb(gainDb), aim, releaseSeconds);
        out.clear();
        for (const auto* channel : _channels) {
            std::vector<float> scaled(channel->size());
            for (size_t i = 0; i < scaled.size(); ++i) scaled[i] = (*channel)[i] * gain[i];
            out.push_back(std::move(scaled));
        }
        if (!exact) break;
        std::vector<const std::vector<float>*> views;
        for (const auto& c : out) views.push_back(&c);
        float peak = 0.0f;
        for (float p : TruePeaks(views, _loop)) peak = std::max(peak, p);
        if (peak <= FromDb(ceilingDb)) break;
        aim *= FromDb(ceilingDb) / peak * 0.995;
    }
    return out;
}

}  // namespace sfxgen
