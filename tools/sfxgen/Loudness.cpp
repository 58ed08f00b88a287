#include "Loudness.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "Dsp.h"

namespace sfxgen {
namespace {

constexpr size_t BLOCK = RATE * 4 / 10;  // momentary window, 400 ms
constexpr size_t STEP = RATE / 10;       // blocks and windows start every 100 ms
constexpr size_t SHORT_TERM = RATE * 3;  // short-term window, 3 s

// One biquad section in direct form I, in double so the weighting adds no noise of its own.
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting of BS.1770 (a high shelf of about +4 dB above 2 kHz for the head, then a
// high-pass near 38 Hz), derived for RATE from the analogue prototypes the 48 kHz
// coefficients of the recommendation come from.
void KWeighting(Section& shelf, Section& highpass) {
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(PI * f0 / RATE);
        const double vh = std::pow(10.0, gainDb / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(PI * f0 / RATE);
        const double a0 = 1.0 + k / q + k * k;
        highpass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
}

// Running sums of the K-weighted squares over the channels (prefix[i] covers frames before i). A
// loop is weighted twice round and the second pass kept, so the filters enter the loop in the
// state they leave it in; a one-shot rings out into `padding` frames of silence. The channels
// are weighted on threads of their own.
std::vector<double> WeightedEnergy(const std::vector<const std::vector<float>*>& channels, bool loop, size_t padding) {
    const size_t n = channels.front()->size();
    std::vector<std::vector<double>> squares(channels.size(), std::vector<double>(n + padding));
    auto weigh = [&](size_t c) {
        const std::vector<float>& x = *channels[c];
        Section shelf{}, highpass{};
        KWeighting(shelf, highpass);
        if (loop)
            for (size_t i = 0; i < n; ++i) highpass.Run(shelf.Run(x[i]));
        std::vector<double>& out = squares[c];
        for (size_t i = 0; i < out.size(); ++i) {
            const double y = highpass.Run(shelf.Run(i < n ? static_cast<double>(x[i]) : 0.0));
            out[i] = y * y;
        }
    };
    std::vector<std::thread> workers;
    for (size_t c = 1; c < channels.size(); ++c) workers.emplace_back(weigh, c);
    weigh(0);
    for (auto& t : workers) t.join();
    std::vector<double> prefix(n + padding + 1, 0.0);
    for (size_t i = 0; i < n + padding; ++i) {
        double sum = 0.0;
        for (const auto& sq : squares) sum += sq[i];
        prefix[i + 1] = prefix[i] + sum;
    }
    return prefix;
}

double ToLufs(double meanSquare) {
    return meanSquare > 0.0 ? std::max(SILENCE_LUFS, -0.691 + 10.0 * std::log10(meanSquare)) : SILENCE_LUFS;
}

// Mean power of windows of `length` frames starting every STEP frames, from the running sums. A
// loop's windows wrap round (over several turns when the window is longer than the loop); a
// one-shot's must fit.
std::vector<double> Windows(const std::vector<double>& prefix, size_t length, bool loop) {
    const size_t n = prefix.size() - 1;
    std::vector<double> out;
    if (loop) {
        for (size_t start = 0; start < n; start += STEP) {
            const size_t turns = length / n, rest = length % n;
            double sum = static_cast<double>(turns) * prefix[n];
            const size_t end = start + rest;
            sum += end <= n ? prefix[end] - prefix[start] : (prefix[n] - prefix[start]) + prefix[end - n];
            out.push_back(sum / static_cast<double>(length));
        }
    } else {
        for (size_t start = 0; start + length <= n; start += STEP)
            out.push_back((prefix[start + length] - prefix[start]) / static_cast<double>(length));
    }
    return out;
}

// The 4x interpolator: a windowed sinc over 12 neighbouring samples for each of the three points
// between two samples (the fourth point is the sample itself).
constexpr int TAPS = 12;
struct Interpolator {
    double h[3][TAPS];
    Interpolator() {
        for (int p = 1; p <= 3; ++p) {
            for (int m = 0; m < TAPS; ++m) {
                const double d = static_cast<double>(p) / 4.0 - static_cast<double>(m - TAPS / 2 + 1);
                const double sinc = std::sin(PI * d) / (PI * d);
                const double window = std::cos(PI * d / (2.0 * (TAPS / 2 + 0.5)));
                h[p - 1][m] = sinc * window * window;
            }
        }
    }
};

}  // namespace

double ToDb(double linear) { return linear > 0.0 ? std::max(SILENCE_LUFS, 20.0 * std::log10(linear)) : SILENCE_LUFS; }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

std::vector<float> TruePeaks(const std::vector<const std::vector<float>*>& channels, bool loop) {
    static const Interpolator interpolator;
    const size_t n = channels.front()->size();
    std::vector<float> peaks(n, 0.0f);
    if (n == 0) return peaks;
    const auto count = static_cast<long>(n);
    // Each frame's peak depends on its neighbours only, so stretches of the clip are measured on
    // threads of their own; the figures do not depend on how it is cut.
    auto measure = [&](long from, long to) {
        for (const auto* channel : channels) {
            const std::vector<float>& x = *channel;
            auto at = [&](long i) -> double {
                if (i >= 0 && i < count) return x[static_cast<size_t>(i)];
                if (loop) return x[static_cast<size_t>(((i % count) + count) % count)];
                return 0.0;
            };
            for (long i = from; i < to; ++i) {
                double local = std::fabs(at(i));
                double window[TAPS];
                for (int m = 0; m < TAPS; ++m) window[m] = at(i + m - TAPS / 2 + 1);
                for (const auto& h : interpolator.h) {
                    double v = 0.0;
                    for (int m = 0; m < TAPS; ++m) v += window[m] * h[m];
                    local = std::max(local, std::fabs(v));
                }
                float& peak = peaks[static_cast<size_t>(i)];
                peak = std::max(peak, static_cast<float>(local));
            }
        }
    };
    const long stretch = 1 << 18;
    if (count <= stretch) {
        measure(0, count);
        return peaks;
    }
    std::atomic<long> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            for (long from = next.fetch_add(stretch); from < count; from = next.fetch_add(stretch))
                measure(from, std::min(count, from + stretch));
        });
    }
    for (auto& t : workers) t.join();
    return peaks;
}

Loudness MeasureLoudness(const std::vector<float>& left, const std::vector<float>& right, bool loop, bool truePeak) {
    Loudness result;
    if (left.empty()) return result;
    std::vector<const std::vector<float>*> channels{&left};
    if (!right.empty()) channels.push_back(&right);
    const std::vector<double> energy = WeightedEnergy(channels, loop, loop ? 0 : SHORT_TERM);

    const std::vector<double> blocks = Windows(energy, BLOCK, loop);
    for (double b : blocks) result.momentaryMax = std::max(result.momentaryMax, ToLufs(b));
    for (double w : Windows(energy, SHORT_TERM, loop)) result.shortTermMax = std::max(result.shortTermMax, ToLufs(w));

    // Gating: blocks under -70 LUFS are silence; of the rest, those 10 LU under their mean are
    // pauses and do not pull the figure down.
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        size_t count = 0;
        for (double b : blocks) {
            if (ToLufs(b) <= threshold) continue;
            sum += b;
            ++count;
        }
        return count ? sum / static_cast<double>(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute > 0.0) result.integrated = ToLufs(gatedMean(ToLufs(absolute) - 10.0));

    if (!truePeak) return result;
    float peak = 0.0f;
    for (float p : TruePeaks(channels, loop)) peak = std::max(peak, p);
    result.truePeak = ToDb(peak);
    return result;
}

}  // namespace sfxgen
