/*
 * Provides the building blocks for generating and measuring sounds: random numbers, second-order
 * filters, an oscillator, envelopes and edits on whole signals. The filter and the oscillator
 * carry state from sample to sample, so each voice or channel needs its own and must feed it in
 * order. The envelope functions depend only on their arguments and can be evaluated at any time.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// The xorshift64* generator. The multiplication shapes only the result, not the state. A state of
// zero would stay zero for good, so the seed must not be zero.
uint64_t Rng::Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is at
// least 0 and always below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Divides by a0 once so that Process need not. The sample history is left alone, so a filter can
// be retuned in the middle of a sound.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = a1 / a0;
    _a2 = a2 / a0;
}

void Biquad::Lowpass(double hz, double q) {
    // The clamp keeps the cutoff above zero and below half the sample rate, where these formulas
    // hold. A sweep that goes too far sticks at the limit.
    const double w = 2 * PI * std::clamp(hz, 10.0, RATE * 0.45) / RATE;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(double hz, double q) {
    const double w = 2 * PI * std::clamp(hz, 10.0, RATE * 0.45) / RATE;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // The three input weights add up to zero, so a constant offset is removed entirely.
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(double hz, double q) {
    const double w = 2 * PI * std::clamp(hz, 10.0, RATE * 0.45) / RATE;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // Scaled so that the centre frequency passes at unit gain whatever q is.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // The older values move first; the other order would lose them.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

namespace {
// The polynomial correction of a unit step at phase 0, spread over one sample either side.
double PolyBlep(double t, double dt) {
    // Just after the step the correction rises from -1 to 0, and just before it from 0 to 1. At
    // phase 0 a saw of -1 minus -1 gives 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

float Oscillator::Next(double hz) {
    // With at most half a cycle per sample, the single subtraction at the end is enough to wrap
    // the phase.
    const double dt = std::min(hz / RATE, 0.5);
    double value = 0.0;
    switch (_shape) {
    case Shape::Sine: value = std::sin(2 * PI * _phase); break;
    case Shape::Saw: value = 2.0 * _phase - 1.0 - PolyBlep(_phase, dt); break;
    case Shape::Square:
    case Shape::Triangle: {
        value = _phase < _duty ? 1.0 : -1.0;
        value += PolyBlep(_phase, dt);
        // The falling edge lies at the duty point, so the phase is shifted to put that edge at 0,
        // and the sign is reversed.
        value -= PolyBlep(std::fmod(_phase + 1.0 - _duty, 1.0), dt);
        if (_shape == Shape::Triangle) {
            // A leaky integral of the square is a band-limited triangle.
            _triangle = dt * 4.0 * value + (1.0 - dt * 0.05) * _triangle;
            value = _triangle;
        }
        break;
    }
    }
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    return static_cast<float>(value);
}

// Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. Fractions give pitches in between.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Falls to a thousandth, or -60 dB, when t reaches seconds.
float Decay(double t, double seconds) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-6.9078 * t / seconds)); }

float Envelope(double t, double attack, double length, double release) {
    if (t < 0 || t >= length) return 0.0f;
    double v = 1.0;
    if (attack > 0 && t < attack) v = t / attack;
    // The smaller ramp wins, so attack and release may overlap in a short sound without a jump.
    // With length 1 and release 0.2, t = 0.9 gives 0.5.
    if (release > 0 && t > length - release) v = std::min(v, (length - t) / release);
    return static_cast<float>(v);
}

float Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return static_cast<float>(0.5 - 0.5 * std::cos(PI * x));
}

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

void Normalise(Mono& signal, float peak) {
    float top = 0.0f;
    for (float s : signal) top = std::max(top, std::fabs(s));
    // Silence is left as it is; there is no gain that would raise it, and the division would be by
    // zero.
    if (top <= 0.0f) return;
    const float gain = peak / top;
    for (float& s : signal) s *= gain;
}

void SoftenEdges(Mono& signal, double fadeIn, double fadeOut) {
    // A fade longer than the signal is cut to its length. One of zero frames skips its loop, and
    // with it the division by zero.
    const size_t in = std::min(signal.size(), static_cast<size_t>(Frames(fadeIn)));
    const size_t out = std::min(signal.size(), static_cast<size_t>(Frames(fadeOut)));
    for (size_t i = 0; i < in; ++i) signal[i] *= Smooth(static_cast<double>(i) / static_cast<double>(in));
    for (size_t i = 0; i < out; ++i) signal[signal.size() - 1 - i] *= Smooth(static_cast<double>(i) / static_cast<double>(out));
}

} // namespace sfxgen
